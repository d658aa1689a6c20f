// Settings, audio ids, property lists and particle systems.
#include <fstream>
#include <set>

#include "Fixture.hpp"

namespace enginetest {
namespace {

// Tries the engine's small services against real files in a writable folder, a recording audio
// backend and a running scene. Settings go out through flush and come back through a second
// object's load. Particle text takes a chain: parsePlist builds a tree, readParticleConfig turns
// the tree into a ParticleConfig, and a ParticleSystem plays it; the live particle tests start at
// the last step, from stillBurst. Audio, frame lists and particles share the director d, so its
// backend or scene is set up first. Several tests count the lines in logs, so a stray message
// fails them as a wrong value does.
class ServiceTest : public EngineTest {};

TEST_F(ServiceTest, SettingsRoundTripThroughTheFile) {
    std::string file = (writable / "settings.txt").string();
    Settings s;
    s.load(file);  // missing: empty and quiet
    EXPECT_FALSE(s.has("music"));
    EXPECT_EQ(s.getFloat("music", 0.5f), 0.5f);
    s.setFloat("music", 1);
    s.setFloat("adScaleRatio", 0.8765432f);
    s.setFloat("negative", -3.25f);
    // The file holds one key=value per line, so a key with an equals sign or a line break in it
    // would change how the line splits when read back.
    for (const char* odd : {"", "a=b", "tab\there", "line\nbreak"}) s.setFloat(odd, 2);  // not kept
    s.setFloat(std::string(300, 'k'), 2);  // longer than any key the file takes
    ASSERT_TRUE(s.flush());
    Settings back;
    back.load(file);
    EXPECT_EQ(back.getFloat("music"), 1.0f);
    // Compared exactly, not nearly: six significant digits would bring back 0.876543, a different
    // float, so the text must carry enough digits to restore the same value.
    EXPECT_EQ(back.getFloat("adScaleRatio"), 0.8765432f);
    EXPECT_EQ(back.getFloat("negative"), -3.25f);
    EXPECT_FALSE(back.has("tab\there"));
    EXPECT_TRUE(logs.empty()) << "the file read back whole";

    // Written whole through a temporary file: nothing is left beside it.
    back.setFloat("music", 0);
    ASSERT_TRUE(back.flush());
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(writable)) names.push_back(e.path().filename().string());
    // The whole listing is compared, so this also relies on the folder holding nothing else when
    // the test starts.
    EXPECT_EQ(names, std::vector<std::string>{"settings.txt"});
}

// A file that is not ours reads as empty; in ours, a line that does not read is left out (its
// setting takes its default) and the lines that do read are kept: one log line either way.
TEST_F(ServiceTest, ACorruptOrHugeSettingsFileReadsAsEmptyWithOneLogLine) {
    std::string file = (writable / "settings.txt").string();
    std::string header = "# pomelune settings 1\n";
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"not ours", "hello\n"},
        {"empty", ""},
        {"not a number", header + "music=loud\n"},
        {"no equals", header + "music\n"},
        {"trailing junk", header + "music=1x\n"},
        {"half a file", header + "sound=1\nsou"},
        {"binary", std::string("\0\xff\x01=\x02", 5)},
        {"huge", header + std::string(3u << 20, '#')},
    };
    for (auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        std::ofstream(file, std::ios::binary) << text;
        logs.clear();
        Settings s;
        s.load(file);
        EXPECT_FALSE(s.has("music"));
        EXPECT_EQ(logs.size(), 1u);
        if (std::string(name) == "half a file") {
            EXPECT_EQ(s.getFloat("sound", 0), 1.0f) << "the line before stays";
        }
    }
}

TEST_F(ServiceTest, SettingsThatCannotBeWrittenSaySo) {
    Settings s;
    s.load((writable / "no-such-folder" / "settings.txt").string());
    s.setFloat("music", 1);
    EXPECT_FALSE(s.flush());
    // One line for load and flush together: the missing file is still quiet on load, and the
    // failed write is what gets reported.
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(ServiceTest, TheWriteHookSeesOnlyWholeFilesThatLanded) {
    // The browser keeps a copy of each written file: it must get the file as it now is on disk.
    std::vector<std::pair<std::string, std::string>> seen;
    // Reading the path back inside the hook proves the order: the file must already be in its
    // final place, with its final content, when the hook is called.
    Files::setWriteHook([&](const std::string& path, const std::string& data) {
        std::string onDisk;
        ASSERT_TRUE(Files::readFile(path, onDisk));
        EXPECT_EQ(onDisk, data);
        seen.emplace_back(path, data);
    });
    Settings s;
    s.load((writable / "settings.txt").string());
    s.setFloat("music", 1);
    ASSERT_TRUE(s.flush());
    // The same object is pointed at a folder that does not exist, so this flush fails; the single
    // entry in seen shows that the hook was not called for it.
    s.load((writable / "no-such-folder" / "settings.txt").string());
    s.setFloat("music", 0);
    EXPECT_FALSE(s.flush());
    // The hook belongs to Files, not to this test, and it refers to the local list seen, so it is
    // taken off before that list goes away.
    Files::setWriteHook(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, (writable / "settings.txt").string());
    std::map<std::string, float> back;
    ASSERT_TRUE(Settings::parse(seen[0].second, back));
    EXPECT_EQ(back["music"], 1);
}

TEST_F(ServiceTest, EffectIdsAreNeverReused) {
    auto rec = std::make_unique<RecordingAudio>();
    // The recorder is handed over to audio; r only looks into it and is not used once another
    // backend has been set.
    RecordingAudio* r = rec.get();
    Audio& audio = d.audio();
    audio.setBackend(std::move(rec));
    unsigned a = audio.playEffect("a.mp3");
    unsigned b = audio.playEffect("b.mp3", true, 1, 0, 0.5f);
    EXPECT_NE(a, b);
    audio.stopEffect(a);
    audio.stopEffect(a);       // already stopped
    audio.stopEffect(b + 99);  // never played
    unsigned c = audio.playEffect("c.mp3");
    // A stale stop after c has started: had c been given a's id again, this would silence c, and
    // the check on the third effect would fail.
    audio.stopEffect(a);
    ASSERT_EQ(r->effects.size(), 3u);
    EXPECT_TRUE(r->effects[0].stopped);
    EXPECT_FALSE(r->effects[1].stopped);
    EXPECT_FALSE(r->effects[2].stopped);
    EXPECT_TRUE(r->effects[1].loop);
    EXPECT_FLOAT_EQ(r->effects[1].gain, 0.5f);

    // A new backend (as after a reset) still gives new ids.
    audio.setBackend(std::make_unique<RecordingAudio>());
    // The recorder is new and its list empty, so an id taken from a position in that list would
    // repeat a's; the numbering has to outlive the backend.
    unsigned e = audio.playEffect("a.mp3");
    for (unsigned old : {a, b, c}) EXPECT_NE(e, old);
}

// A device opened late (after the first frame) plays what was asked before it came: the music
// switch left off stays off, the music preloaded is loaded again; a reset forgets all of it.
TEST_F(ServiceTest, ALateBackendTakesOverTheVolumesAndPreloadsAskedBefore) {
    Audio& audio = d.audio();
    audio.preloadBackgroundMusic("song.mp3");
    // Asked for twice but handed over once: the list checked below holds the song a single time.
    audio.preloadBackgroundMusic("song.mp3");
    // Zero is a volume somebody chose and must not be taken for "nothing asked"; otherwise the
    // late backend would start at full volume.
    audio.setBackgroundMusicVolume(0);
    audio.setEffectsVolume(0.25f);
    auto rec = std::make_unique<RecordingAudio>();
    RecordingAudio* r = rec.get();
    audio.setBackend(std::move(rec));
    EXPECT_EQ(r->preloaded, std::vector<std::string>{"song.mp3"});
    EXPECT_FLOAT_EQ(r->musicVolume, 0.0f);
    EXPECT_FLOAT_EQ(r->effectsVolume, 0.25f);

    d.reset();
    rec = std::make_unique<RecordingAudio>();
    r = rec.get();
    // The 0.5 differs from the expected 1, so the checks below pass only if setBackend writes both
    // volumes even though nobody has asked for any since the reset.
    r->musicVolume = r->effectsVolume = 0.5f;  // to see them set
    audio.setBackend(std::move(rec));
    EXPECT_TRUE(r->preloaded.empty());
    EXPECT_FLOAT_EQ(r->musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(r->effectsVolume, 1.0f);
}

// Many plays later (more than any backend has channels, more than the ids the front remembers),
// every id is still new, and stopping an old one stops that sound or nothing, never a later one.
TEST_F(ServiceTest, EffectIdsStayNewOverManyPlays) {
    auto rec = std::make_unique<RecordingAudio>();
    RecordingAudio* r = rec.get();
    Audio& audio = d.audio();
    audio.setBackend(std::move(rec));
    const char* files[] = {"a.mp3", "b.mp3", "c.wav"};
    std::vector<unsigned> ids;
    for (int i = 0; i < 600; ++i) ids.push_back(audio.playEffect(files[i % 3], i % 7 == 0));
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()).size(), ids.size());
    // Every seventh sound loops, starting with index 0. Indices 1 to 5 do not, nor does 300, which
    // is 42 * 7 + 6.
    for (int i : {0, 1, 2, 3, 4, 5, 300}) audio.stopEffect(ids[size_t(i)]);
    ASSERT_EQ(r->effects.size(), 600u);
    // The first sound loops and so is still stopped; the short ones after it ended long ago and may
    // be forgotten; the 301st stops, and nothing else does.
    for (int i = 0; i < 600; ++i) {
        // Indices 1 to 5 are left out because either outcome is allowed for them. Every other
        // sound is checked, so a stop that reached the wrong one shows.
        if (i == 0 || i >= 6) {
            EXPECT_EQ(r->effects[size_t(i)].stopped, i == 0 || i == 300) << i;
        }
    }
    unsigned later = audio.playEffect("a.mp3", true);
    for (unsigned old : ids) ASSERT_NE(later, old);
    audio.stopEffect(ids[1]);
    EXPECT_FALSE(r->effects.back().stopped) << "an old id never reaches the newest sound";
}

// The values come in mixed tags on purpose: a count as an integer, the emitter type as a real, the
// radius as a string. The reader must go by the key and convert. No emission rate is given, so
// that the derived one can be checked.
const char kParticleText[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>0.5</real>
  <key>particleLifespan</key><real>1.5</real>
  <key>angle</key><real>270</real>
  <key>startColorRed</key><real>0.25</real>
  <key>gravityy</key><real>-100</real>
  <key>emitterType</key><real>1</real>
  <key>maxRadius</key><string>80</string>
  <key>rotationIsDir</key><true/>
  <key>blendFuncSource</key><integer>1</integer>
  <key>blendFuncDestination</key><integer>771</integer>
  <key>textureFileName</key><string>white8.png</string>
  <key>list</key><array><real>1</real><false/></array>
</dict></plist>)";

TEST_F(ServiceTest, PlistReaderReadsAParticleDefinition) {
    PlistValue root;
    ASSERT_TRUE(parsePlist(kParticleText, root));
    ASSERT_EQ(root.get("list")->array.size(), 2u);
    ParticleConfig c;
    ASSERT_TRUE(readParticleConfig(root, c));
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_DOUBLE_EQ(c.duration, 0.5);
    EXPECT_DOUBLE_EQ(c.life, 1.5);
    EXPECT_DOUBLE_EQ(c.angle, 270);
    EXPECT_FLOAT_EQ(c.startColour[0], 0.25f);
    EXPECT_FLOAT_EQ(c.gravity.y, -100);
    EXPECT_EQ(c.emitterType, 1);
    EXPECT_DOUBLE_EQ(c.startRadius, 80);
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_EQ(c.blend, (BlendFunc{gl::kOne, gl::kOneMinusSrcAlpha}));
    EXPECT_EQ(c.textureFileName, "white8.png");
    // About 26.7 particles a second, each living 1.5 seconds, makes 40 alive at once, which is the
    // maximum.
    EXPECT_DOUBLE_EQ(c.emissionRate, 40 / 1.5);  // none given: the pool refills over a lifetime

    PlistValue untouched;
    untouched.str = "kept";
    // In turn: no text, a key without its value, a value without a key in a dict left open, and an
    // unknown tag. Each must fail without writing to the output.
    for (const char* bad : {"", "<plist><dict><key>a</key></dict></plist>", "<plist><dict><real>1</real>",
                            "<plist><dict><key>a</key><blob/></dict></plist>"})
        EXPECT_FALSE(parsePlist(bad, untouched)) << bad;
    EXPECT_EQ(untouched.str, "kept");
}

TEST_F(ServiceTest, PlistReaderTakesWhatXmlAllowsAndRefusesWhatItDoesNot) {
    // Declarations, comments and entities are XML's business; the values come out as written.
    PlistValue root;
    ASSERT_TRUE(
        parsePlist("<?xml version=\"1.0\"?><!DOCTYPE plist><plist version=\"1.0\"><dict>"
                   "<!-- <dict> a comment opens nothing --><key>a&amp;b</key><string>x &lt; y</string>"
                   "<key>n</key><integer>7</integer><key>e</key><string/></dict></plist>",
                   root));
    EXPECT_EQ(root.string("a&b"), "x < y");
    EXPECT_EQ(root.number("n"), 7);
    // An empty element is a value that is present, so the default "none" is not used.
    EXPECT_EQ(root.string("e", "none"), "");

    std::string deep;
    // A reader that recursed once per level without a limit could run out of stack here; the test
    // wants a plain refusal, not a crash.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    std::string deepInQuotes = "<plist>";
    // The /> sits inside a quoted attribute and closes nothing. A depth count that took it for a
    // self-closing tag would stay flat while the real nesting grew.
    for (int i = 0; i < 100000; ++i) deepInQuotes += "<array a=\"/>\">";
    std::string deepInCdata = "<plist>";
    // The closing tag is only character data, so each round still goes one level deeper, though a
    // plain count of tags would balance.
    for (int i = 0; i < 100000; ++i) deepInCdata += "<array><![CDATA[</array>]]>";
    // The short texts are a wrong closing tag, a dict left open and a tag cut off. The message
    // shows just 60 characters because the plain deep text alone is 700,000 long.
    for (const std::string& bad :
         {std::string("<plist><dict><key>a</key><string>1</real></dict></plist>"), std::string("<plist><dict></plist>"),
          std::string("<plist"), deep, deepInQuotes, deepInCdata})
        EXPECT_FALSE(parsePlist(bad, root)) << bad.substr(0, 60);
    EXPECT_EQ(root.number("n"), 7);  // untouched by the failures
}

TEST_F(ServiceTest, EveryShippedParticleDefinitionReads) {
    int n = 0;
    for (auto& e : fs::directory_iterator(ENGINE_TEST_SOURCE_ASSETS)) {
        if (e.path().extension() != ".plist") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::string text;
        ASSERT_TRUE(Files::readFile(e.path().string(), text));
        // A fresh tree and config for each file, so a value read from one cannot hide its absence
        // in the next.
        PlistValue root;
        ParticleConfig c;
        ASSERT_TRUE(parsePlist(text, root));
        EXPECT_TRUE(readParticleConfig(root, c));
        EXPECT_GT(c.maxParticles, 0);
        EXPECT_FALSE(c.textureFileName.empty());
        ++n;
    }
    // Without this the test would also pass on a folder with no definitions in it.
    EXPECT_GT(n, 0);
}

TEST_F(ServiceTest, FrameListsCutNamedFramesFromASheet) {
    // A frame's rectangle may be one string, {{x,y},{width,height}}, or four separate numbers;
    // left and right use one form each. The turned frame is skipped, yet the sheet as a whole is
    // still accepted.
    const char text[] = R"(<plist version="1.0"><dict><key>frames</key><dict>
      <key>left.png</key><dict><key>frame</key><string>{{0,0},{8,16}}</string><key>rotated</key><false/></dict>
      <key>right.png</key><dict><key>x</key><integer>8</integer><key>y</key><integer>0</integer>
        <key>width</key><integer>8</integer><key>height</key><integer>4</integer></dict>
      <key>turned.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>rotated</key><true/></dict>
    </dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)";
    Texture* sheet = d.textures().addImage("red16.png");
    ASSERT_TRUE(d.frames().addSpriteFramesFromText(text, sheet));
    Sprite* left = Sprite::createWithSpriteFrameName("left.png");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getContentSize(), Size(8, 16));
    EXPECT_EQ(left->getTexture(), sheet);
    Sprite* right = Sprite::createWithSpriteFrameName("right.png");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getTextureRect().origin.x, 8);
    EXPECT_EQ(right->getContentSize(), Size(8, 4));
    // Cleared so that only the two failed lookups below are counted, one line each, and nothing
    // logged while the sheet was read.
    logs.clear();
    EXPECT_EQ(Sprite::createWithSpriteFrameName("turned.png"), nullptr);  // skipped when read
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_FALSE(d.frames().addSpriteFramesFromText("<plist><array/></plist>", sheet));
}

// A still burst: a few big white particles that stay where they are born.
ParticleConfig stillBurst() {
    ParticleConfig c;
    c.maxParticles = 20;
    c.duration = 0.1;
    // 100 a second for 0.1 seconds makes about 10 particles, well under the maximum of 20, so the
    // duration ends the burst and not a full pool.
    c.emissionRate = 100;
    c.life = 0.5;
    c.startSize = 12;
    c.endColour[3] = 1;
    c.blend = kBlendAlpha;
    c.textureFileName = "white8.png";
    return c;
}

TEST_F(ServiceTest, ABurstEmitsThenDiesOutAndLeaves) {
    Scene* scene = runScene();
    ParticleSystem* p = ParticleSystem::createWithConfig(stillBurst(), "burst");
    p->setAutoRemoveOnFinish(true);
    // The loop still asks p for its parent after the scene has let go of it, so the test needs a
    // reference of its own. The count of 1 at the end shows that the scene kept none.
    p->retain();  // to look at it after it has left
    scene->addChild(p);
    int most = 0;
    // At 60 frames a second the burst emits for 6 frames and each particle lives 30, so all are
    // gone after about 36; 60 leaves room.
    for (int i = 0; i < 60 && p->getParent(); ++i) {
        frames(1);
        most = std::max(most, p->getParticleCount());
        // Thirteen frames have run, about 0.22 seconds: past the 0.1 of emission but within the
        // particles' lives, so inactive does not yet mean gone.
        if (i == 12) {
            EXPECT_FALSE(p->isActive());
        }
    }
    // Ten are expected; the range allows for how emission falls on whole frames.
    EXPECT_GE(most, 8);
    EXPECT_LE(most, 11);
    EXPECT_EQ(p->getParent(), nullptr);  // gone after its last particle
    EXPECT_EQ(p->referenceCount(), 1);
    p->release();
}

TEST_F(ServiceTest, AnUnreadableEffectShowsNothingAndSaysSoOnce) {
    Scene* scene = runScene();
    // A missing definition still gives a node that can be added to a scene, so callers need no
    // special case.
    ParticleSystem* p = ParticleSystem::create("no-such.plist");
    scene->addChild(p);
    frames(30);
    EXPECT_EQ(p->getParticleCount(), 0);
    // The line comes once, not again for each of the 30 frames.
    EXPECT_EQ(logs.size(), 1u);
}

class ParticlePixelTest : public PixelTest {};

TEST_F(ParticlePixelTest, FreeParticlesStayWhereEmittedWhenTheEmitterMoves) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Grouped}) {
        bool free = type == ParticleSystem::PositionType::Free;
        SCOPED_TRACE(free ? "free" : "grouped");
        ParticleConfig c = stillBurst();
        // Long enough that no particle dies before the pixels are read.
        c.life = 10;
        ParticleSystem* p = ParticleSystem::createWithConfig(c, "still");
        p->setPositionType(type);
        p->setPosition(100, 100);
        layer->addChild(p);
        // Ten frames are about 0.17 seconds, past the 0.1 of emission. If the emitter were still
        // active after the move, free particles would also be born at the new place and spoil the
        // check for black there.
        frames(10);
        ASSERT_GT(p->getParticleCount(), 0);
        p->setPosition(400, 500);
        EXPECT_EQ(screenAt({100, 100}).r, free ? 255 : 0);
        EXPECT_EQ(screenAt({400, 500}).r, free ? 0 : 255);
        // Taken away before the next round: the free particles still lie at 100, 100, where the
        // grouped round expects black.
        p->removeFromParent();
    }
}

}  // namespace
}  // namespace enginetest
