// The monkey: plays the real game headless with seeded random input weighted towards what is on
// screen (taps, drags, several fingers, the back key, background and foreground, the ad squeeze
// from another thread) and checks after every frame that nothing has gone wrong. It restarts the
// game whenever the menu's back key ends it. On a failure it prints the seed to replay it with.
//
//   pomelune_monkey [--seed N] [--events N] [--assets DIR] [--quiet]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "engine/Engine.hpp"
#include "platform/Bridge.hpp"

using namespace engine;

#ifndef POMELUNE_TEST_ASSETS
#define POMELUNE_TEST_ASSETS "assets"
#endif

namespace {

struct Monkey {
    uint64_t seed = 1;
    long events = 20000;
    bool quiet = false;
    std::mt19937_64 rng;
    std::vector<std::string> logs;
    size_t logsChecked = 0;
    long played = 0, frames = 0, restarts = 0, scenes = 0;
    long maxNodes = 0;
    long peakRssKb = 0;
    const Scene* lastScene = nullptr;
    double sceneStart = 0;
    double dispatcherOffSince = -1;
    std::string failure;
    std::map<std::string, long> framesOn;  // frames played on each screen
    // Every file the game lists for its launch check, with the pictures its particle files name:
    // whatever the game loads must be among them, or a missing file would go unreported.
    std::set<std::string> listed;
    RecordingAudio* audio = nullptr;
    size_t effectsChecked = 0;

    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng); }
    int below(int n) { return n <= 0 ? 0 : int(rng() % uint64_t(n)); }

    void fail(const std::string& why) {
        if (failure.empty()) failure = why;
    }

    void boot() {
        Director& d = Director::instance();
        d.reset();
        resetGameStateToInitial();
        setBridge(std::make_unique<RecordingBridge>());
        d.audio().setBackend(std::make_unique<RecordingAudio>());
        audio = static_cast<RecordingAudio*>(d.audio().backend());
        effectsChecked = 0;
        d.setUrlOpener([](const std::string&) { return true; });
        d.settings().load(Files::writablePath() + "settings.ini");
        d.setOpenGLView(View::createHeadless("pomelune", 768, 1024, false));
        GameApp* app = pomeluneStartup(nullptr);
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
        lastScene = nullptr;
    }

    void learnListedNames() {
        for (const std::string& name : allGameAssetNames()) {
            listed.insert(name);
            if (name.size() < 6 || name.compare(name.size() - 6, 6, ".plist") != 0) continue;
            std::string text;
            PlistValue root;
            ParticleConfig config;
            if (Files::readFile(Files::assetPath(name), text) && parsePlist(text, root) &&
                readParticleConfig(root, config))
                listed.insert(std::filesystem::path(config.textureFileName).filename().string());
        }
    }

    void mustBeListed(const std::string& name, const char* what) {
        if (!name.empty() && name != "-" && !listed.count(name))
            fail(std::string("the game uses the ") + what + " \"" + name + "\", which its asset list leaves out");
    }

    // The pictures in the cache, the sounds played and the particle files on screen.
    void checkAssetsUsed() {
        for (const std::string& file : Director::instance().textures().files()) mustBeListed(file, "picture");
        for (; effectsChecked < audio->effects.size(); ++effectsChecked)
            mustBeListed(audio->effects[effectsChecked].file, "sound");
        for (const std::string& music : audio->preloaded) mustBeListed(music, "music");
        walkScene([&](const Node* n) {
            if (std::strcmp(n->kind(), "particles") == 0) mustBeListed(n->label(), "particle file");
            return true;
        });
    }

    // Calls `visit` on the running scene and every node below it; where it returns false, the
    // node's children are left out.
    template <class Visit>
    static void walkScene(Visit visit) {
        Scene* s = Director::instance().getRunningScene();
        if (!s) return;
        std::vector<const Node*> stack{s};
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            if (!visit(n)) continue;
            for (const Node* c : n->getChildren()) stack.push_back(c);
        }
    }

    static long rssKb() {
        std::ifstream in("/proc/self/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
        return 0;
    }

    void checkFrame() {
        Director& d = Director::instance();
        ++frames;
        // The shared state stays in its ranges.
        auto in = [&](const char* name, int v, int lo, int hi) {
            if (v < lo || v > hi) fail(std::string(name) + " = " + std::to_string(v) + " is out of range");
        };
        in("whichLevel", whichLevel, 1, 3);
        in("whichCharecter", whichCharecter, 1, 3);
        in("sound", sound, 0, 1);
        in("Eyeball_var", Eyeball_var, 1, 10);
        in("EyeLash_var", EyeLash_var, 0, 10);
        in("EyeShadow_var", EyeShadow_var, 1, 10);
        in("Blush_Var", Blush_Var, 1, 10);
        in("Lips_var", Lips_var, 1, 10);
        in("Hair_var", Hair_var, 1, 10);
        in("Earing_var", Earing_var, 1, 10);
        in("necklash_var", necklash_var, 1, 10);
        in("Bag_var", Bag_var, 1, 10);
        in("Dress_var", Dress_var, 1, 10);
        in("Glass_var", Glass_var, 1, 10);
        in("Shooes_var", Shooes_var, 1, 10);
        // No screen offers these: they keep their first value.
        const std::pair<const char*, int> unoffered[] = {{"Eyebrow_var", Eyebrow_var},  {"Hajib_var", Hajib_var},
                                                         {"Mask_var", Mask_var},        {"Tika_var", Tika_var},
                                                         {"Bindi_var", Bindi_var},      {"Mike_var", Mike_var},
                                                         {"Nosering_var", Nosering_var}};
        for (const auto& [name, value] : unoffered) in(name, value, 1, 1);
        if (!isIphone5) fail("isIphone5 is false after launch");
        // Events never stay switched off: hold-offs are short.
        Scene* s = d.getRunningScene();
        if (s)
            for (const Node* c : s->getChildren())
                if (!c->getName().empty()) {
                    ++framesOn[c->getName()];
                    break;
                }
        if (s != lastScene) {
            lastScene = s;
            sceneStart = d.time();
            ++scenes;
        }
        if (!d.events().isEnabled()) {
            if (dispatcherOffSince < 0) dispatcherOffSince = d.time();
            if (d.time() - sceneStart > 1.0 && d.time() - dispatcherOffSince > 1.0)
                fail("touches have been switched off for more than a second");
        } else {
            dispatcherOffSince = -1;
        }
        // The scene does not grow without end.
        if (s) {
            long n = s->countNodes();
            maxNodes = std::max(maxNodes, n);
            if (n > 4000) fail("the running scene holds " + std::to_string(n) + " nodes");
        }
        if (frames % 600 == 0) {
            checkAssetsUsed();
            long rss = rssKb();
            peakRssKb = std::max(peakRssKb, rss);
            if (rss > 2L * 1024 * 1024) fail("the process uses " + std::to_string(rss / 1024) + " MB");
        }
        // Every position line is well formed.
        static const std::regex positions(R"(^(pos\[\d+\]=|bubble_pos\[\d+\]=)?Vec2\(-?\d+\.\d\d,-?\d+\.\d\d\);$)");
        for (; logsChecked < logs.size(); ++logsChecked) {
            const std::string& line = logs[logsChecked];
            if (line.find("Vec2(") != std::string::npos && !std::regex_match(line, positions))
                fail("a badly formed position line: " + line);
        }
        if (logs.size() > 100000) {
            logs.clear();
            logsChecked = 0;
        }
    }

    void step(int n = 1) {
        for (int i = 0; i < n && failure.empty(); ++i) {
            Director::instance().mainLoop(1.0 / 60.0);
            checkFrame();
            if (Director::instance().hasEnded()) {
                ++restarts;
                boot();
            }
        }
    }

    Vec2 toView(Vec2 design) {
        View* v = Director::instance().getOpenGLView();
        return v->designToView(design);
    }

    // A point on something that is on screen: a visible picture's middle, most of the time.
    // Visible, touchable pictures of the running scene whose file names start with one of the
    // prefixes (all of them when none is given).
    std::vector<const Node*> pictures(std::initializer_list<const char*> prefixes = {}) {
        std::vector<const Node*> found;
        walkScene([&](const Node* n) {
            if (!n->isVisible()) return false;
            if (std::strcmp(n->kind(), "sprite") == 0 && n->getScaleX() != 0 && n->getScaleY() != 0) {
                bool wanted = prefixes.size() == 0;
                for (const char* p : prefixes) wanted = wanted || n->label().rfind(p, 0) == 0;
                if (wanted) found.push_back(n);
            }
            return true;
        });
        return found;
    }

    Vec2 pointOn(const Node* n) {
        Size sz = n->getContentSize();
        Vec2 local(float(sz.width * (0.2 + 0.6 * uniform())), float(sz.height * (0.2 + 0.6 * uniform())));
        Vec2 p = n->convertToWorldSpace(local);
        p.x = std::fmin(767, std::fmax(0, p.x));
        p.y = std::fmin(1023, std::fmax(0, p.y));
        return p;
    }

    // A point on something that is on screen: a visible picture's middle, most of the time; the
    // ways back out of a screen are touched less often than the rest.
    Vec2 target() {
        std::vector<const Node*> found = pictures();
        if (found.empty() || uniform() < 0.15) return Vec2(float(uniform() * 768), float(uniform() * 1024));
        for (int tries = 0; tries < 4; ++tries) {
            const Node* n = found[size_t(below(int(found.size())))];
            std::string name = n->label();
            bool wayOut = name == "home.png" || name == "back.png" || name == "menu.png";
            if (!wayOut || tries == 3 || uniform() < 0.2) return pointOn(n);
        }
        return pointOn(found.front());
    }

    // On the screens before an activity, goes on: the play button, a girl, an activity.
    bool goOn() {
        std::vector<const Node*> ahead = pictures({"MS_play", "Ch_", "LS_Level"});
        if (ahead.empty()) return false;
        Vec2 p = pointOn(ahead[size_t(below(int(ahead.size())))]);
        touch(EventDispatcher::TouchPhase::Began, 0, p);
        step(1);
        touch(EventDispatcher::TouchPhase::Ended, 0, p);
        step(70 + below(90));
        return true;
    }

    static bool menuShown() {
        Scene* s = Director::instance().getRunningScene();
        for (const Node* c : s ? s->getChildren() : std::vector<Node*>{})
            if (c->getName() == "Main_screen") return true;
        return false;
    }

    void touch(EventDispatcher::TouchPhase ph, int id, Vec2 p) { Director::instance().queueTouch(ph, id, toView(p)); }

    void playOne() {
        using P = EventDispatcher::TouchPhase;
        ++played;
        if (uniform() < 0.3 && goOn()) return;
        double r = uniform();
        if (r < 0.40) {  // a tap
            Vec2 p = target();
            touch(P::Began, 0, p);
            step(1 + below(3));
            touch(uniform() < 0.1 ? P::Cancelled : P::Ended, 0, p);
            step(1 + below(20));
        } else if (r < 0.62) {  // a drag, from something to something
            Vec2 a = target(), b = target();
            int moves = 2 + below(40);
            touch(P::Began, 0, a);
            step(1);
            for (int i = 1; i <= moves; ++i) {
                float t = float(i) / float(moves);
                Vec2 p(a.x + (b.x - a.x) * t + float(uniform() * 20 - 10),
                       a.y + (b.y - a.y) * t + float(uniform() * 20 - 10));
                touch(P::Moved, 0, p);
                if (uniform() < 0.8) step(1);
            }
            touch(P::Ended, 0, b);
            step(1 + below(10));
        } else if (r < 0.70) {  // several fingers at once
            int fingers = 2 + below(4);
            std::vector<Vec2> at(static_cast<size_t>(fingers), Vec2());
            for (int f = 0; f < fingers; ++f) {
                at[size_t(f)] = target();
                touch(P::Began, f + 1, at[size_t(f)]);
            }
            step(1);
            for (int k = 0; k < 5; ++k) {
                for (int f = 0; f < fingers; ++f) touch(P::Moved, f + 1, target());
                step(1);
            }
            for (int f = fingers - 1; f >= 0; --f) touch(uniform() < 0.2 ? P::Cancelled : P::Ended, f + 1, target());
            step(1 + below(5));
        } else if (r < 0.75) {  // the back key, sometimes mashed
            // From the menu it ends the game: do that now and then, not every time.
            if (menuShown() && uniform() < 0.85) return;
            int times = uniform() < 0.2 ? 3 + below(5) : 1;
            for (int i = 0; i < times; ++i) {
                Director::instance().queueKey(kKeyBack, true);
                Director::instance().queueKey(kKeyBack, false);
                step(1 + below(4));
            }
        } else if (r < 0.78) {  // away and back, mid-animation
            if (auto* app = Application::getInstance()) app->applicationDidEnterBackground();
            step(1 + below(30));
            if (auto* app = Application::getInstance()) app->applicationWillEnterForeground();
            step(1);
        } else if (r < 0.82) {  // the ad layer squeezing and restoring, from its own thread
            bool up = uniform() < 0.6;
            float ratios[] = {0.9f, 0.85f, 1.0f, 0.0f, -0.5f, NAN, 1e30f, 0.95f};
            float ratio = ratios[below(8)];
            std::thread([up, ratio] {
                Director::instance().runOnMainThread([up, ratio] {
                    if (up)
                        scaleUpView(nullptr, nullptr, ratio);
                    else
                        scaleDownView(nullptr, nullptr);
                });
            }).join();
            step(1);
        } else if (r < 0.90) {  // a tap anywhere
            Vec2 p(float(uniform() * 768), float(uniform() * 1024));
            touch(P::Began, 0, p);
            step(1);
            touch(P::Ended, 0, p);
            step(1);
        } else {  // watch for a while
            step(1 + below(150));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    Monkey m;
    std::string assets = POMELUNE_TEST_ASSETS;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc)
            m.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--events" && i + 1 < argc)
            m.events = std::atol(argv[++i]);
        else if (a == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (a == "--quiet")
            m.quiet = true;
        else {
            std::fprintf(stderr, "usage: pomelune_monkey [--seed N] [--events N] [--assets DIR] [--quiet]\n");
            return 2;
        }
    }
    m.rng.seed(m.seed);
    // The game's own chance follows the monkey's seed too, so a failure's seed replays it whole.
    gameConfig().seed = uint32_t(m.seed);
    setLogSink([&m](const std::string& line) { m.logs.push_back(line); });
    Files::setAssetFolder(assets);
    auto data = std::filesystem::temp_directory_path() / ("pomelune-monkey-" + std::to_string(::getpid()));
    Files::setWritableFolder(data.string());
    m.learnListedNames();
    m.boot();
    while (m.played < m.events && m.failure.empty()) m.playOne();
    setLogSink(nullptr);
    Director::instance().reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    if (!m.failure.empty()) {
        std::printf("monkey: FAILED with seed %llu after %ld events (%ld frames): %s\n",
                    static_cast<unsigned long long>(m.seed), m.played, m.frames, m.failure.c_str());
        return 1;
    }
    std::printf(
        "monkey: seed %llu: %ld events, %ld frames (%.0f s of play), %ld scenes, %ld restarts, "
        "at most %ld nodes in a scene, peak RSS %ld MB\n",
        static_cast<unsigned long long>(m.seed), m.played, m.frames, double(m.frames) / 60.0, m.scenes, m.restarts,
        m.maxNodes, m.peakRssKb / 1024);
    std::printf("monkey: frames per screen:");
    for (const auto& [name, n] : m.framesOn) std::printf(" %s %ld", name.c_str(), n);
    std::printf("\n");
    return 0;
}
