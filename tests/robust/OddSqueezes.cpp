// The ad layer's two callbacks with ratios no banner should ever send, and posted from other
// threads while the screens change under them.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "common/Helpers.hpp"
#include "core/SceneFactories.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {
float storedRatio() { return Director::instance().settings().getFloat(kAdScaleKey, -123.0f); }

float rereadRatio() {
    Settings file;
    file.load(Files::writablePath() + "settings.ini");
    return file.getFloat(kAdScaleKey, -123.0f);
}

// Frames of play with taps and a drag on whatever the squeeze left where.
void playABit(GameHarness& game) {
    game.tap(Vec2(384, 512));
    game.drag(Vec2(100, 900), Vec2(600, 200), 6);
    game.advance(0.6);
}
}  // namespace

TEST(OddSqueezes, ZeroNegativeAndHugeRatiosAreStoredAndAppliedAsGiven) {
    for (float ratio : {0.0f, -0.5f, -1.0f, 1e30f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(ratio);
        GameHarness::Options o;
        o.pixels = true;
        GameHarness game(o);
        game.show(makeMainMenuScene());
        scaleUpView(nullptr, nullptr, ratio);
        playABit(game);
        EXPECT_EQ(game.scene()->getScaleY(), ratio);
        EXPECT_EQ(storedRatio(), ratio);
        EXPECT_EQ(rereadRatio(), ratio) << "the file keeps it too";
        replace(makeCharacterChoiceScene());
        playABit(game);
        EXPECT_EQ(game.screenName(), "Charecter_Selection");
        EXPECT_EQ(game.scene()->getScaleY(), ratio) << "a later scene gets the same squeeze";
        scaleDownView(nullptr, nullptr);
        playABit(game);
        EXPECT_EQ(game.scene()->getScaleY(), 1.0f);
    }
}

// Not a number the settings file can keep, nor a scale anything could be drawn at: the request is
// logged and otherwise ignored, so the running scene and every later one keep the last real ratio.
TEST(OddSqueezes, ARatioThatIsNotANumberIsIgnoredWithALogLine) {
    for (float ratio : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(ratio);
        GameHarness::Options o;
        o.pixels = true;
        GameHarness game(o);
        game.show(makeMainMenuScene());
        scaleUpView(nullptr, nullptr, 0.9f);
        game.advance(0.6);
        game.clearLogs();
        scaleUpView(nullptr, nullptr, ratio);
        EXPECT_EQ(game.logCount("ignored"), 1);
        playABit(game);
        EXPECT_NEAR(game.scene()->getScaleY(), 0.9f, 1e-5);
        EXPECT_FLOAT_EQ(storedRatio(), 0.9f);
        EXPECT_FLOAT_EQ(rereadRatio(), 0.9f);
        replace(makeLevelChoiceScene());
        playABit(game);
        EXPECT_FLOAT_EQ(game.scene()->getScaleY(), 0.9f);
    }
}

// Several ad threads post squeezes and restores while the main thread plays frames and changes
// screens. Each call runs on the main thread in one piece, and the last one decides what shows.
TEST(OddSqueezes, CallbacksPostedFromOtherThreadsWhileScreensChange) {
    GameHarness game;
    game.toMainMenu();
    Scene* (*screens[])() = {makeMainMenuScene, makeCharacterChoiceScene, makeLevelChoiceScene,
                             makeSpaScene,      makeMakeupScene,          makeDressupScene};
    const float ratios[] = {0.9f, 0.85f, 0.8f, 1.0f};
    std::atomic<bool> go{false};
    struct Ran {
        bool up;
        float ratio;
        Ptr<Scene> on;  // the scene it squeezed (kept, so no later scene can take its address)
    };
    std::vector<Ran> ran;  // written on the main thread only, by the posted calls
    std::vector<std::thread> ads;
    for (int t = 0; t < 4; ++t)
        ads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < 150; ++i) {
                bool up = (i + t) % 3 != 0;
                float r = ratios[(i * 7 + t) % 4];
                Director::instance().runOnMainThread([&ran, up, r] {
                    ran.push_back({up, r, Director::instance().getRunningScene()});
                    if (up)
                        scaleUpView(nullptr, nullptr, r);
                    else
                        scaleDownView(nullptr, nullptr);
                });
                if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    go = true;
    for (int f = 0; f < 240; ++f) {
        if (f % 12 == 0) replace(screens[(f / 12) % 6]());
        game.frame();
    }
    for (auto& a : ads) a.join();
    game.frame();
    ASSERT_EQ(ran.size(), 600u) << "every posted call ran once";
    EXPECT_EQ(Director::instance().pendingMainThreadCalls(), 0u);
    game.advance(0.6);
    float lastUp = 1.0f;
    for (const Ran& r : ran)
        if (r.up) lastUp = r.ratio;
    EXPECT_FLOAT_EQ(storedRatio(), lastUp);
    // The last call shows on the scene it reached; a scene made after every call shows the stored
    // ratio it was given when it came in.
    const Ran& last = ran.back();
    float shown = last.on.get() == game.scene() ? (last.up ? last.ratio : 1.0f) : lastUp;
    EXPECT_NEAR(game.scene()->getScaleY(), shown, 1e-4);
    replace(makeMainMenuScene());
    game.frame();
    EXPECT_FLOAT_EQ(game.scene()->getScaleY(), lastUp);
}
