// Every way from one screen to the next, under a banner: each new screen gets the stored squeeze,
// and only the level choice's routing shows a full-screen ad on the way.
#include <gtest/gtest.h>

#include <functional>

#include "app/GameScenes.hpp"
#include "common/Helpers.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/front/Charecter_Selection.hpp"
#include "scenes/front/Level_screen.hpp"
#include "scenes/front/Main_screen.hpp"
#include "scenes/makeup/MakeupView.hpp"
#include "scenes/spa/SpaView.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {

// Each row stands alone: `from` builds a new starting screen, `take` performs one action on it,
// and `to` is the screen name the harness must report afterwards.
struct WayOut {
    const char* name;
    Scene* (*from)();
    // Seconds of game time to run before `take`. Too short a wait makes the action fall on a
    // screen that ignores it, and the row then fails on the screen name.
    double listening;  // until the screen takes touches
    std::function<void(GameHarness&)> take;
    const char* to;
    int fullScreenAds;
};

// Each action looks its screen up through on<T>(g) when it runs, because no scene exists yet when
// this table is built. The factories are stored as plain function pointers for the same reason.
const WayOut kWaysOut[] = {
    {"menu: play", makeMainMenuScene, 2.1, [](GameHarness& g) { g.tap(on<Main_screen>(g)->playBtn); },
     "Charecter_Selection", 0},
    {"character choice: a girl", makeCharacterChoiceScene, 2.1,
     [](GameHarness& g) { g.tap(on<Charecter_Selection>(g)->Charecter[2]); }, "Level_screen", 0},
    {"character choice: back button", makeCharacterChoiceScene, 2.1,
     [](GameHarness& g) { g.tap(on<Charecter_Selection>(g)->backBtn); }, "Main_screen", 0},
    {"character choice: back key", makeCharacterChoiceScene, 2.1, [](GameHarness& g) { g.key(); }, "Main_screen", 0},
    {"level choice: the spa", makeLevelChoiceScene, 0.1, [](GameHarness& g) { g.tap(on<Level_screen>(g)->Level[1]); },
     "SpaView", 1},
    {"level choice: back button", makeLevelChoiceScene, 0.1,
     [](GameHarness& g) { g.tap(on<Level_screen>(g)->backBtn); }, "Charecter_Selection", 0},
    {"level choice: back key", makeLevelChoiceScene, 0.1, [](GameHarness& g) { g.key(); }, "Charecter_Selection", 0},
    {"spa: next", makeSpaScene, 0.1, [](GameHarness& g) { g.tap(on<SpaView>(g)->nextButton); }, "MakeupView", 0},
    {"spa: menu", makeSpaScene, 0.1, [](GameHarness& g) { g.tap(on<SpaView>(g)->menuButton); }, "Level_screen", 0},
    {"spa: back key", makeSpaScene, 0.1, [](GameHarness& g) { g.key(); }, "Level_screen", 0},
    {"make-up: next", makeMakeupScene, 0.1, [](GameHarness& g) { g.tap(on<MakeupView>(g)->nextButton); }, "Dressup", 0},
    {"make-up: menu", makeMakeupScene, 0.1, [](GameHarness& g) { g.tap(on<MakeupView>(g)->menuButton); },
     "Level_screen", 0},
    {"make-up: back key", makeMakeupScene, 0.1, [](GameHarness& g) { g.key(); }, "Level_screen", 0},
    {"dress-up: menu", makeDressupScene, 2.1, [](GameHarness& g) { g.tap(on<Dressup>(g)->menuButton); }, "Level_screen",
     0},
    {"dress-up: back key", makeDressupScene, 2.1, [](GameHarness& g) { g.key(); }, "Level_screen", 0},
    {"dress-up: its redirect", makeDressupScene, 2.1, [](GameHarness& g) { on<Dressup>(g)->Redirect(); },
     "Level_screen", 0},
};

}  // namespace

TEST(SceneChanges, EveryWayOutGivesTheNextScreenTheBannerSqueezeAndOnlyTheRoutingAnAd) {
    GameHarness game;
    game.toMainMenu();
    // Called once, before the loop: every later screen must come out at 0.9 without another call,
    // so the ratio has to outlive the screen that was showing.
    scaleUpView(nullptr, nullptr, 0.9f);
    for (const WayOut& w : kWaysOut) {
        SCOPED_TRACE(w.name);
        game.show(w.from());
        game.advance(w.listening);
        // The bridge's count runs on through the whole loop, so each row compares against its own
        // start. After the spa row has added one ad, the later rows begin from that higher total
        // and must add 0.
        int ads = game.bridgeCalls().count("showFullscreenAd");
        w.take(game);
        game.advance(1.2);
        // A wrong screen ends the whole test here, while a wrong scale or ad count lets the
        // remaining rows run.
        ASSERT_EQ(game.screenName(), w.to);
        EXPECT_FLOAT_EQ(game.scene()->getScaleY(), 0.9f) << "clear of the banner from its first frame";
        EXPECT_EQ(game.bridgeCalls().count("showFullscreenAd") - ads, w.fullScreenAds);
    }
}

TEST(SceneChanges, AScreenWhoseFactoryWasNeverHandedInIsAnEmptyOneAndSaysSo) {
    GameHarness game;
    // The factories are shared by the whole process. A destructor puts them back even when the
    // ASSERT below leaves the test early, so later tests still get real screens.
    struct Reinstall {
        ~Reinstall() { installGameScenes(); }
    } reinstall;
    setSceneFactories({});
    Scene* scene = makeSpaScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(game.logCount("no factory for the spa screen"), 1);
}
