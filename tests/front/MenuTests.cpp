// The main menu played through the harness: fly-ins, the title's pop, the touch hold-off at
// start, play, the music switch, the store link, share and the back key.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/ParentGate.hpp"
#include "core/GameConfig.hpp"
#include "scenes/front/Main_screen.hpp"
#include "tests/front/GateSteps.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {
// The menu, `seconds` after it was shown.
Main_screen* menuAfter(GameHarness& game, double seconds) {
    // The seconds count from here, so tests choose a value below or above the menu's two-second
    // hold-off. The name is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    game.toMainMenu();
    EXPECT_EQ(game.screenName(), "Main_screen");
    game.advance(seconds);
    return game.screen<Main_screen>();
}

// A grown-up's tap on a button that leads out of the game: the tap, then the gate answered.
void grownUpTap(GameHarness& game, Node* button) {
    // The tap has to bring up the gate before it can be answered. The answer ends with one frame
    // in which the errand runs, so callers can check its result straight away.
    game.tap(button);
    answerGate(game);
}

// Looks at direct children alone, so a burst counts as long as it is still attached to the layer
// and drops out once it has been removed.
int sparklesOn(Node* layer) {
    int n = 0;
    for (Node* c : layer->getChildren())
        if (c->label() == "ToolComplete3.plist") ++n;
    return n;
}

// The small tolerance absorbs the rounding of finished moves. The label tells which node was off
// when several are checked in a row.
void expectAt(const Node* n, Vec2 p, const char* what) {
    EXPECT_NEAR(n->getPosition().x, p.x, 0.05) << what;
    EXPECT_NEAR(n->getPosition().y, p.y, 0.05) << what;
}

// A PNG's width and height, read from its header.
std::pair<int, int> pngSize(const std::string& path) {
    // The 24 bytes reach just past the width at offset 16 and the height at offset 20. The buffer
    // starts zeroed, so a file that cannot be opened gives 0 by 0 and fails the comparison instead
    // of yielding chance values.
    std::ifstream f(path, std::ios::binary);
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), sizeof h);
    // PNG stores its numbers with the high byte first: the bytes 0, 0, 3, 0 give 3 << 8 = 768.
    auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return {be(16), be(20)};
}

// Holds a decoded image for pixel comparison and owns its surface, so it is passed by reference.
// The surface stays null when the file cannot be loaded; check it before calling rgb or
// differingShare, which read through it.
struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            // Whatever format the PNG was stored in, this makes four bytes per pixel in the order
            // red, green, blue, alpha, which rgb counts on.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(s); }
    // The pixel laid over black, so a transparent one reads as the screen's empty black.
    void rgb(int x, int y, int out[3]) const {
        // Rows are stepped by pitch, a count of bytes that may include padding, not by width times
        // four. The colour is then scaled by alpha: 200 at alpha 128 becomes 200 * 128 / 255 =
        // 100.
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        for (int i = 0; i < 3; ++i) out[i] = p[i] * p[3] / 255;
    }
};

// Share of pixels (every 4th in both directions) that differ clearly between two pictures.
double differingShare(const Picture& a, const Picture& b) {
    // The loops take their bounds from the first picture, so the second must be at least as large
    // and the first must not be empty. A 768 by 1024 picture gives 192 * 256 = 49152 samples.
    int differ = 0, total = 0;
    for (int y = 0; y < a.s->h; y += 4)
        for (int x = 0; x < a.s->w; x += 4) {
            int ca[3], cb[3];
            a.rgb(x, y, ca);
            b.rgb(x, y, cb);
            int d = std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2]);
            // The three channel differences are summed: 20 in each makes 60 and still counts as
            // equal, 21 in each makes 63 and counts as different. Slight blending differences
            // therefore do not add up to a false result.
            differ += d > 60;
            ++total;
        }
    return double(differ) / total;
}
}  // namespace

// Steps through the entrance on one clock that starts when the menu is shown: first the opening
// pose, then each side button just before it sets off, last the resting places once the moves are
// over.
TEST(MainMenu, ButtonsAndTitleFlyInOnTime) {
    GameHarness game;
    game.toMainMenu();
    auto* m = game.screen<Main_screen>();
    ASSERT_NE(m, nullptr);
    // The play button is in place from the first frame (hopping at most 20 up); the side
    // buttons wait their turn.
    EXPECT_NEAR(m->playBtn->getPosition().x, 391.99f, 0.05);
    // The hop is under way at an unknown height, so the button is held to a range, from its
    // resting place up to 20 above it, with 0.05 to spare at both ends.
    EXPECT_GE(m->playBtn->getPosition().y, 340.07f - 0.05f);
    EXPECT_LE(m->playBtn->getPosition().y, 340.07f + 20.05f);
    EXPECT_FLOAT_EQ(m->screenShift, 130);
    expectAt(m->girls, {377.01f, 151.81f - 130}, "girls sink on the tall screen");
    EXPECT_FLOAT_EQ(m->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(m->title->getSkewX(), 10);
    struct Slide {
        Sprite* button;
        double waits, arrives;
        Vec2 target;
        int z;
    } slides[] = {{m->soundBtn, 0.5, 1.2, front::kSoundButton.target, 1},
                  {m->moreBtn, 1.0, 1.7, front::kMoreGamesButton.target, 1},
                  {m->shareBtn, 1.3, 2.0, front::kShareButton.target, 0}};
    double now = 0;
    // The entries must stay in order of their waits, since the clock can only go forward. The
    // checks fall at 0.45, 0.95 and 1.25 s, so the steps are 0.45, 0.5 and 0.3 s, and each button
    // must still be at its starting x of 1200.
    for (const auto& s : slides) {
        game.advance(s.waits - 0.05 - now);
        now = s.waits - 0.05;
        EXPECT_FLOAT_EQ(s.button->getPosition().x, 1200) << s.target.y;
        EXPECT_EQ(s.button->getLocalZOrder(), s.z);
    }
    // Goes on from 1.25 s to 2.1 s, just after the last button is due at 2.0 s.
    game.advance(2.1 - now);
    for (const auto& s : slides) expectAt(s.button, s.target, "side button");
    expectAt(m->playBtn, {391.99f, 340.07f}, "play after its hops");
    expectAt(m->title, {383, 885.98f}, "title");
    EXPECT_NEAR(m->title->getSkewX(), 0, 1e-3);
}

// The title rests untilted at full size until 4.6 s, then jumps to a larger, tilted pose and
// springs back. Checks on either side of that moment, at 4.5 and 4.65 s, pin down when the jump
// happens.
TEST(MainMenu, TitlePopsBackFromATiltedPoseEveryLoop) {
    GameHarness game;
    auto* m = menuAfter(game, 4.5);
    EXPECT_TRUE(m->title->isVisible());
    EXPECT_NEAR(m->title->getScaleX(), 1.0, 1e-4);
    game.advance(0.15);  // the loop's wait is over at 4.6 s
    EXPECT_TRUE(m->title->isVisible());
    EXPECT_GT(m->title->getScaleX(), 1.05);
    Vec3 tilt = m->title->getRotation3D();
    EXPECT_LT(tilt.x, -5);
    EXPECT_GT(tilt.y, 2);
    EXPECT_LT(tilt.z, -5);
    // It pops back with a little overshoot and settles at the end of the second.
    float smallest = 2;
    // Looks after each single frame, because the dip below full size is brief and a longer step
    // could jump over it. The starting value of 2 is above the scales expected here, so the first
    // frame already replaces it.
    for (int i = 0; i < 45; ++i) {
        game.frame();
        smallest = std::min(smallest, m->title->getScaleX());
    }
    EXPECT_LT(smallest, 0.995f);
    game.advance(0.4);
    Vec3 back = m->title->getRotation3D();
    EXPECT_NEAR(m->title->getScaleX(), 1.0, 1e-3);
    EXPECT_NEAR(m->title->getScaleY(), 1.0, 1e-3);
    EXPECT_NEAR(back.x, 0, 1e-2);
    EXPECT_NEAR(back.y, 0, 1e-2);
    EXPECT_NEAR(back.z, 0, 1e-2);
    game.advance(3.85);  // and again, five seconds after the first pop
    EXPECT_GT(m->title->getScaleX(), 1.05);
}

// The early tap and key come at 1.5 s and must leave no trace at all: no click, no log line, no
// sparkle, no exit. The same tap after the hold-off works, and the scene changes between 0.9 and
// 1.05 s later.
TEST(MainMenu, IgnoresTouchesAndBackKeyForTwoSecondsThenPlayLeavesOneSecondLater) {
    GameHarness game;
    auto* m = menuAfter(game, 1.5);
    game.tap(m->playBtn);
    game.key();
    EXPECT_EQ(game.audio().count("click_btn.mp3"), 0);
    EXPECT_EQ(game.logCount("bubble_pos["), 0);
    EXPECT_EQ(sparklesOn(m), 0);
    EXPECT_FALSE(Director::instance().hasEnded());
    game.advance(1.0);  // about 2.5 s
    game.tap(m->playBtn);
    EXPECT_EQ(game.audio().count("click_btn.mp3"), 1);
    EXPECT_EQ(sparklesOn(m), 1);
    EXPECT_EQ(game.logCount("bubble_pos[0]=Vec2("), 1);
    game.advance(0.9);
    EXPECT_EQ(game.screenName(), "Main_screen");
    game.advance(0.15);
    EXPECT_EQ(game.screenName(), "Charecter_Selection");
}

// The second tap comes half a second into the wait and must not start it afresh. At 0.5 + 0.4 +
// 0.15 = 1.05 s after the first tap the new scene has to be there; a restarted wait would end only
// at 1.5 s.
TEST(MainMenu, TwoTapsOnPlayChangeSceneOnceOneSecondAfterTheFirst) {
    GameHarness game;
    auto* m = menuAfter(game, 2.5);
    game.tap(m->playBtn);
    game.advance(0.5);
    game.tap(m->playBtn);
    EXPECT_EQ(sparklesOn(m), 2) << "each tap has its own sparkle";
    EXPECT_EQ(game.audio().count("click_btn.mp3"), 2);
    game.advance(0.4);
    EXPECT_EQ(game.screenName(), "Main_screen");
    game.advance(0.15);
    ASSERT_EQ(game.screenName(), "Charecter_Selection");
    // The scene is remembered by address, because a second change to another character choice
    // would have the same screen name. The 1.5 s that follow leave ample time for a change started
    // by the second tap.
    Scene* choice = game.scene();
    game.advance(1.5);
    EXPECT_EQ(game.scene(), choice) << "the second tap must not change scene again";
}

// The menu's tapSparkle points at the newest burst, so that one must stay attached even when it
// has burnt out, while older ones may go. After the wait the older burst is checked by counting,
// as its pointer may no longer be valid.
TEST(MainMenu, TapSparklesTakeThemselvesAwayButTheNewestStaysWhileRemembered) {
    GameHarness game;
    auto* m = menuAfter(game, 2.5);
    game.tap(m->playBtn);
    ParticleSystem* first = m->tapSparkle;
    game.tap(m->playBtn);
    ParticleSystem* second = m->tapSparkle;
    ASSERT_NE(first, second);
    EXPECT_EQ(first->getParent(), m);
    EXPECT_EQ(second->getLocalZOrder(), 20);
    EXPECT_EQ(second->getPosition(), m->playBtn->getPosition());
    // The taps on play have scheduled the change of scene. Without cancelling it, the menu and its
    // bursts would be gone before the three seconds are over.
    m->unschedule("Redirect");  // stay here to watch the bursts fade
    game.advance(3.0);
    EXPECT_EQ(sparklesOn(m), 1) << "the older burst has gone";
    EXPECT_EQ(m->tapSparkle, second);
    EXPECT_EQ(second->getParent(), m) << "the remembered one is still in the scene";
}

// Follows the switch through three places that must agree: the shared sound variable, the button's
// picture and the music volume. The effects volume stays at 1.
TEST(MainMenu, SoundSwitchMutesOnlyTheMusicAndIsShownOnReturn) {
    GameHarness game;
    auto* m = menuAfter(game, 2.5);
    game.tap(m->soundBtn);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(m->soundBtn->label(), "MS_sound-off.png");
    EXPECT_FLOAT_EQ(game.audio().musicVolume, 0.0f);
    EXPECT_FLOAT_EQ(game.audio().effectsVolume, 1.0f);
    game.tap(m->soundBtn);
    EXPECT_EQ(sound, 1);
    EXPECT_EQ(m->soundBtn->label(), "MS_sound-on.png");
    EXPECT_FLOAT_EQ(game.audio().musicVolume, 1.0f);
    // The third tap leaves the music off, so the trip to the other screen and back starts from the
    // state that differs from the initial one.
    game.tap(m->soundBtn);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(game.audio().count("click_btn.mp3"), 3) << "the click plays with the music off too";

    // Off to the character choice and back: the off picture is there at once.
    game.tap(m->playBtn);
    game.advance(1.1);
    ASSERT_EQ(game.screenName(), "Charecter_Selection");
    game.advance(2.1);
    game.key();
    game.frame();
    ASSERT_EQ(game.screenName(), "Main_screen");
    // The menu is fetched anew, since the return builds another one and the earlier pointer
    // belongs to the scene that was left.
    auto* again = game.screen<Main_screen>();
    EXPECT_EQ(again->soundBtn->label(), "MS_sound-off.png");
    EXPECT_FLOAT_EQ(game.audio().musicVolume, 0.0f);
    EXPECT_EQ(sound, 0);
}

// The publisher's name goes into the address byte by byte. In the second case the é is two bytes
// in UTF-8 and becomes %C3%A9, while the ampersand and slash become %26 and %2F and so cannot
// split the query.
TEST(MainMenu, MoreGamesOpensTheStoreWithThePublisherNameEncoded) {
    struct Case {
        const char* publisher;
        const char* url;
    } cases[] = {{"Pomelune Studio", "market://search?q=pub:Pomelune%20Studio"},
                 {"Fée & Fils/2", "market://search?q=pub:F%C3%A9e%20%26%20Fils%2F2"}};
    for (const auto& c : cases) {
        GameHarness game;
        gameConfig().publisher = c.publisher;
        auto* m = menuAfter(game, 2.5);
        grownUpTap(game, m->moreBtn);
        EXPECT_EQ(game.logCount(std::string("[opened] ") + c.url), 1) << c.publisher;
        // The same log is counted by prefix alone, so a second address opened by the one tap would
        // show up here.
        EXPECT_EQ(game.logCount("[opened] "), 1);
        EXPECT_EQ(game.audio().count("click_btn.mp3"), 1);
    }
    // The configuration is shared by the whole test program, so the changed publisher must not
    // leak into later tests.
    gameConfig() = GameConfig{};
}

// A percent sign in the input has to be escaped itself, so "100%" becomes "100%25", and a space
// turns into %20 rather than a plus sign. The empty string stays empty.
TEST(GameConfig, UrlEncodeKeepsOnlyUnreservedCharacters) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},
                 {"AZaz09-_.~", "AZaz09-_.~"},
                 {"Pomelune Studio", "Pomelune%20Studio"},
                 {"100%+a=b?c&d#e", "100%25%2Ba%3Db%3Fc%26d%23e"},
                 {"é", "%C3%A9"}};
    for (const auto& c : cases) EXPECT_EQ(urlEncode(c.in), c.out) << c.in;
    EXPECT_EQ(GameConfig{}.storeWebSearch, "https://play.google.com/store/search?q=pub:");
}

TEST(MainMenu, ShareWritesTheScreenshotAndSharesItOncePerTap) {
    GameHarness game;
    auto* m = menuAfter(game, 2.5);
    grownUpTap(game, m->shareBtn);
    auto expected = std::filesystem::path(game.dataDir()) / "ScreenShot.png";
    ASSERT_TRUE(std::filesystem::exists(expected));
    // This has to stop the test on failure, because the next line takes the last recorded call and
    // there must be one.
    ASSERT_EQ(game.bridgeCalls().count("shareImage"), 1);
    const auto& call = game.bridgeCalls().calls.back();
    EXPECT_TRUE(std::filesystem::path(call.arg).is_absolute()) << call.arg;
    EXPECT_TRUE(std::filesystem::equivalent(call.arg, expected)) << call.arg;
    EXPECT_EQ(game.logCount(call.arg), 1) << "the path goes to the log";
    // The temporary stream closes at the end of this statement, so the junk is on disk before the
    // second tap. If that tap wrote nothing, the PNG signature check below would read "stale"
    // instead.
    std::ofstream(expected) << "stale";
    grownUpTap(game, m->shareBtn);
    std::ifstream again(expected, std::ios::binary);
    std::string head(8, '\0');
    again.read(head.data(), 8);
    EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8)) << "the second tap writes the same file over";
    // Matching by the start of the name also catches numbered copies and temporary files that
    // would begin the same way.
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game.dataDir()))
        pictures += entry.path().filename().string().rfind("ScreenShot", 0) == 0;
    EXPECT_EQ(pictures, 1) << "one file, no copies or leftovers";
    EXPECT_EQ(game.bridgeCalls().count("shareImage"), 2);
    EXPECT_EQ(game.audio().count("click_btn.mp3"), 2);
}

// The data folder's parent is made an ordinary file, so no folder can be created under it,
// whatever rights the user running the tests has. The process id in the name keeps parallel runs
// apart.
TEST(MainMenu, ShareWithAnUnwritableFolderLogsAndSharesNothing) {
    auto blocker = std::filesystem::temp_directory_path() / ("pomelune-front-blocker-" + std::to_string(::getpid()));
    std::ofstream(blocker) << "a file where the data folder should go";
    GameHarness::Options o;
    o.dataDir = (blocker / "data").string();
    {
        GameHarness game(o);
        auto* m = menuAfter(game, 2.5);
        // Starting up with such a folder may already log failed writes. Clearing here leaves the
        // messages that come from the share.
        game.clearLogs();
        grownUpTap(game, m->shareBtn);
        game.frame();
        EXPECT_EQ(game.bridgeCalls().count("shareImage"), 0);
        EXPECT_GE(game.logCount("could not be saved"), 1);
        EXPECT_EQ(game.screenName(), "Main_screen");
    }
    // The harness has been destroyed at the end of the block above, so nothing uses the path when
    // the blocking file is removed.
    std::filesystem::remove(blocker);
}

// The windows cover landscape, the exact 3:4 portrait shape and a taller portrait one. The picture
// must come out at 768 by 1024 in each case, neither following the window's size nor including its
// borders.
TEST(MainMenu, CaptureIsThePortraitDesignAreaInAnyWindowShape) {
    struct Case {
        int w, h, pw, ph;
    } cases[] = {{1024, 768, 768, 1024}, {768, 1024, 768, 1024}, {540, 960, 768, 1024}, {1280, 720, 768, 1024}};
    for (const auto& c : cases) {
        GameHarness::Options o;
        o.width = c.w;
        o.height = c.h;
        GameHarness game(o);
        auto* m = menuAfter(game, 2.5);
        grownUpTap(game, m->shareBtn);
        ASSERT_EQ(game.bridgeCalls().count("shareImage"), 1) << c.w << "x" << c.h;
        EXPECT_EQ(pngSize(game.dataDir() + "/ScreenShot.png"), std::make_pair(c.pw, c.ph)) << c.w << "x" << c.h;
    }
}

// Compares real pixels, which is why the harness is asked to draw. The shared picture is set
// against two reference shots of the same menu, one squeezed to 0.8 and one at full height, and
// has to match the latter.
TEST(MainMenu, CaptureLeavesTheBannerSqueezeOutButTheSceneKeepsIt) {
    GameHarness::Options o;
    o.pixels = true;
    GameHarness game(o);
    auto* m = menuAfter(game, 2.5);
    // Brings in the squeeze as a banner would; the 0.6 s let it reach 0.8, which is checked before
    // the share so that the comparison means something.
    scaleUpView(nullptr, nullptr, 0.8f);
    game.advance(0.6);
    ASSERT_NEAR(game.scene()->getScaleY(), 0.8f, 1e-4);
    grownUpTap(game, m->shareBtn);
    EXPECT_NEAR(game.scene()->getScaleY(), 0.8f, 1e-4) << "the scene on screen stays squeezed";

    View* view = Director::instance().getOpenGLView();
    std::string squeezed = game.dataDir() + "/squeezed.png", full = game.dataDir() + "/full.png";
    // No frame runs between the two reference shots, so the animations stand still and the scene's
    // height scale is what sets them apart. The squeeze is put back afterwards.
    ASSERT_TRUE(view->saveScreenshot(squeezed));
    game.scene()->setScaleY(1.0f);
    ASSERT_TRUE(view->saveScreenshot(full));
    game.scene()->setScaleY(0.8f);

    Picture shot(game.dataDir() + "/ScreenShot.png"), onScreen(squeezed), unsqueezed(full);
    // A missing or unreadable file leaves a null surface, which the comparison below would read
    // through, so the test must stop here.
    ASSERT_TRUE(shot.s && onScreen.s && unsqueezed.s);
    // The shared picture was taken slightly earlier than the references, so up to 5 percent of the
    // samples may differ through movement. The squeezed screen has to differ in more than 20
    // percent, which keeps the two outcomes well apart.
    EXPECT_LT(differingShare(shot, unsqueezed), 0.05) << "the picture is the scene at full height";
    EXPECT_GT(differingShare(shot, onScreen), 0.2) << "and not the squeezed screen";
}

// The two key presses lie at 1.9 and about 2.1 s, on either side of the two-second hold-off. The
// log count of 1 at the end shows that the early press was dropped, not kept for later.
TEST(MainMenu, BackKeyEndsTheGameOnlyAfterTheHoldOff) {
    GameHarness game;
    menuAfter(game, 1.9);
    game.key();
    EXPECT_FALSE(Director::instance().hasEnded());
    EXPECT_EQ(game.logCount("You pressed back button"), 0);
    game.advance(0.2);
    game.key();
    EXPECT_TRUE(Director::instance().hasEnded());
    EXPECT_EQ(game.logCount("You pressed back button"), 1);
}

// A banner may have been asked for already on the way to the menu, so the count at its appearance
// serves as the baseline. It must be unchanged at 0.9 s and exactly one higher at 1.1 s.
TEST(MainMenu, BannerIsAskedForOneSecondAfterTheMenuAppears) {
    GameHarness game;
    menuAfter(game, 0);
    int splashBanner = game.bridgeCalls().count("showBanner");
    game.advance(0.9);
    EXPECT_EQ(game.bridgeCalls().count("showBanner"), splashBanner);
    game.advance(0.2);
    EXPECT_EQ(game.bridgeCalls().count("showBanner"), splashBanner + 1);
    EXPECT_EQ(game.bridgeCalls().calls.back().arg, "0");
}
