// Launch, lifecycle and the ad squeeze, driven through the real application object.
#include <gtest/gtest.h>

#include "common/Helpers.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

// The area keeps the 768 to 1024 shape at the largest scale that fits, centred along the side with
// room to spare. For 1280x720 the height decides: 720 / 1024 = 0.703, the width is 768 * 0.703 =
// 540, and each bar is (1280 - 540) / 2 = 370. For 1080x1920 the width decides: the scale is
// 1.406, the height 1440 and the bars 240.
TEST(Launch, DesignAreaIsPortraitInAnyWindowShapeLetterboxed) {
    // Every screen is laid out for portrait: a wide window gets the portrait area with bars beside
    // it, never a landscape design area.
    struct Case {
        int w, h;
        Rect area;
    } cases[] = {{768, 1024, {0, 0, 768, 1024}},
                 {1024, 768, {224, 0, 576, 768}},
                 {800, 800, {100, 0, 600, 800}},
                 {1080, 1920, {0, 240, 1080, 1440}},
                 {1280, 720, {370, 0, 540, 720}}};
    for (const auto& c : cases) {
        GameHarness::Options o;
        o.width = c.w;
        o.height = c.h;
        GameHarness game(o);
        View* view = Director::instance().getOpenGLView();
        EXPECT_EQ(Director::instance().getWinSize(), Size(768, 1024)) << c.w << "x" << c.h;
        EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::ShowAll);
        Rect a = view->designArea();
        EXPECT_FLOAT_EQ(a.minX(), c.area.minX()) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(a.minY(), c.area.minY()) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(a.size.width, c.area.size.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(a.size.height, c.area.size.height) << c.w << "x" << c.h;
        EXPECT_TRUE(isIphone5) << "every device lays out for the tall screen";
    }
}

TEST(Launch, StoresAnUnsqueezedRatioEvenAfterAnEarlierRunStoredOne) {
    GameHarness::Options o;
    o.launch = false;
    GameHarness game(o);
    // The old ratio is flushed and loaded back before launch, so the game starts with 0.8 both in
    // memory and on disk, as after a squeezed run.
    Director::instance().settings().setFloat("adScaleRatio", 0.8f);
    ASSERT_TRUE(Director::instance().settings().flush());
    Director::instance().settings().load(Files::writablePath() + "settings.ini");
    ASSERT_FLOAT_EQ(Director::instance().settings().getFloat("adScaleRatio", 0), 0.8f);
    game.launch();
    // Written once the splash shows: at the start of the second frame.
    game.frame();
    game.frame();
    // A separate Settings object reads the file itself, so a ratio changed only in the Director's
    // memory would not pass.
    Settings reread;
    reread.load(Files::writablePath() + "settings.ini");
    EXPECT_FLOAT_EQ(reread.getFloat("adScaleRatio", 0), 1.0f);
}

// The two advances stand on either side of the splash's three seconds: at 2.9 neither music nor
// banner has been asked for, at 3.1 both have. The new screen's name is read one frame later.
TEST(Launch, MusicIsPreloadedAndStartsOnlyAtTheHandOver) {
    GameHarness game;
    EXPECT_EQ(game.audio().preloaded, std::vector<std::string>{"BG_sound.mp3"});
    EXPECT_EQ(game.screenName(), "SplashScene");
    game.advance(2.9);
    EXPECT_EQ(game.audio().musicPlays, 0);
    EXPECT_EQ(game.bridgeCalls().count("showBanner"), 0);
    game.advance(0.2);
    EXPECT_EQ(game.audio().musicPlaying, "BG_sound.mp3");
    EXPECT_TRUE(game.audio().musicLoop);
    EXPECT_EQ(game.bridgeCalls().count("showBanner"), 1);
    game.frame();
    EXPECT_EQ(game.screenName(), "Main_screen");
}

// Only foreground time counts: 1.0 + 1.8 = 2.8 seconds still shows the splash, and 0.4 more passes
// three. Had the 5 seconds in the background counted, the menu would already be up at the first
// check.
TEST(Splash, IgnoresInputAndItsCountPausesInTheBackground) {
    GameHarness game;
    game.tap(Vec2(384, 512));
    game.key();
    game.advance(1.0);
    game.background();
    game.advance(5.0);  // frames asked for while stopped do nothing
    EXPECT_EQ(game.screenName(), "SplashScene");
    game.foreground();
    game.advance(1.8);
    EXPECT_EQ(game.screenName(), "SplashScene");
    game.advance(0.4);
    EXPECT_EQ(game.screenName(), "Main_screen");
}

TEST(Lifecycle, BackgroundMutesAndForegroundRestoresMusicOnlyWhenTheSwitchIsOn) {
    for (int switchOn : {0, 1}) {
        // A new game for each switch value keeps the volumes of one pass out of the next.
        GameHarness game;
        sound = switchOn;
        game.background();
        EXPECT_FLOAT_EQ(game.audio().musicVolume, 0.0f);
        EXPECT_FLOAT_EQ(game.audio().effectsVolume, 0.0f);
        EXPECT_FALSE(Director::instance().isAnimating());
        game.foreground();
        EXPECT_TRUE(Director::instance().isAnimating());
        EXPECT_FLOAT_EQ(game.audio().musicVolume, switchOn ? 1.0f : 0.0f);
        // The switch governs music alone: effects return to full volume in both passes.
        EXPECT_FLOAT_EQ(game.audio().effectsVolume, 1.0f);
    }
}

TEST(AdSqueeze, ScaleUpAppliesToTheNextSceneAndScaleDownDoesNotForgetIt) {
    GameHarness game;
    game.toMainMenu();
    scaleUpView(nullptr, nullptr, 0.9f);
    game.advance(0.6);
    EXPECT_NEAR(game.scene()->getScaleY(), 0.9f, 1e-4);
    scaleDownView(nullptr, nullptr);
    game.advance(0.6);
    EXPECT_NEAR(game.scene()->getScaleY(), 1.0f, 1e-4);
    // The running scene is back at full height, yet a fresh one takes 0.9, so the ratio is
    // remembered apart from any scene's own scale.
    replace(Scene::create());
    game.frame();
    EXPECT_NEAR(game.scene()->getScaleY(), 0.9f, 1e-4);
}

TEST(AdSqueeze, ASecondRequestDuringTheAnimationTakesOverFromWhereItIs) {
    GameHarness game;
    game.toMainMenu();
    scaleUpView(nullptr, nullptr, 0.8f);
    // A quarter of a second lands inside the animation, which the bounds below confirm by finding
    // the scale strictly between 1.0 and 0.8.
    game.advance(0.25);
    float midway = game.scene()->getScaleY();
    EXPECT_LT(midway, 1.0f);
    EXPECT_GT(midway, 0.8f);
    scaleUpView(nullptr, nullptr, 0.95f);
    // The new request has to replace the running action, as two at once would both drive the scale
    // towards different ends.
    EXPECT_EQ(game.scene()->getNumberOfRunningActions(), 1);
    game.advance(0.6);
    EXPECT_NEAR(game.scene()->getScaleY(), 0.95f, 1e-4);
    EXPECT_FLOAT_EQ(Director::instance().settings().getFloat("adScaleRatio", 0), 0.95f);
}
