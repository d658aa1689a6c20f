// Every scene change that waits a moment has the next screen's pictures decoded during the wait:
// with a cache that keeps nothing the running screen does not show, the change itself decodes
// nothing on the main thread. A change at once (a back button) still decodes, which shows the
// count counts.
#include <gtest/gtest.h>

#include <functional>

#include "app/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Look.hpp"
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

struct DelayedChange {
    const char* name;
    Scene* (*from)();
    double listening;  // until the screen takes touches
    std::function<void(GameHarness&)> take;
    const char* to;
};

const DelayedChange kDelayedChanges[] = {
    {"menu: play", makeMainMenuScene, 2.1, [](GameHarness& g) { g.tap(on<Main_screen>(g)->playBtn); },
     "Charecter_Selection"},
    {"character choice: a girl", makeCharacterChoiceScene, 2.1,
     [](GameHarness& g) { g.tap(on<Charecter_Selection>(g)->Charecter[3]); }, "Level_screen"},
    {"level choice: the spa", makeLevelChoiceScene, 1.5, [](GameHarness& g) { g.tap(on<Level_screen>(g)->Level[1]); },
     "SpaView"},
    {"level choice: make-up", makeLevelChoiceScene, 1.5, [](GameHarness& g) { g.tap(on<Level_screen>(g)->Level[2]); },
     "MakeupView"},
    {"level choice: dress-up", makeLevelChoiceScene, 1.5, [](GameHarness& g) { g.tap(on<Level_screen>(g)->Level[3]); },
     "Dressup"},
    {"spa: next", makeSpaScene, 0.1, [](GameHarness& g) { g.tap(on<SpaView>(g)->nextButton); }, "MakeupView"},
    {"spa: menu", makeSpaScene, 0.1, [](GameHarness& g) { g.tap(on<SpaView>(g)->menuButton); }, "Level_screen"},
    {"make-up: next", makeMakeupScene, 0.1, [](GameHarness& g) { g.tap(on<MakeupView>(g)->nextButton); }, "Dressup"},
    {"make-up: menu", makeMakeupScene, 0.1, [](GameHarness& g) { g.tap(on<MakeupView>(g)->menuButton); },
     "Level_screen"},
};

GameHarness::Options drawn() {
    GameHarness::Options o;
    o.pixels = true;
    return o;
}

TextureCache& cache() { return Director::instance().textures(); }

// Whether a list is whole, apart from what the worker may hold at a time.
void unlimited() { cache().setPrefetchLimit(PicturePrefetch::kDefaultLimit); }

}  // namespace

TEST(Prefetch, AChangeThatWaitsDecodesNothingOnTheMainThread) {
    GameHarness game(drawn());                     // with the worker's own allowance: each screen's list fits it
    Director::instance().setScreenDrawing(false);  // pictures are still made; the frames go faster
    // The splash's three seconds, from its second frame on, are enough for the menu's pictures.
    game.frame();
    game.frame();
    cache().prefetcher().waitIdle();
    size_t decoded = cache().decodedHere();
    game.toMainMenu();
    EXPECT_EQ(game.screenName(), "Main_screen");
    EXPECT_EQ(cache().decodedHere(), decoded) << "splash to menu";

    cache().setBudget(0);  // each change frees what the new screen does not show: really cold
    for (const DelayedChange& c : kDelayedChanges) {
        SCOPED_TRACE(c.name);
        game.show(c.from());
        game.advance(c.listening);
        c.take(game);
        // The second before the change, as far as the worker is concerned.
        cache().prefetcher().waitIdle();
        decoded = cache().decodedHere();
        game.advance(1.2);
        ASSERT_EQ(game.screenName(), c.to);
        EXPECT_EQ(cache().decodedHere(), decoded);
        EXPECT_EQ(cache().prefetcher().bytesHeld(), 0u) << "nothing kept past the change";
        EXPECT_TRUE(cache().failures().empty());
    }

    // The back button changes at once: nothing could be decoded ahead.
    game.show(makeCharacterChoiceScene());
    game.advance(2.1);
    decoded = cache().decodedHere();
    game.tap(on<Charecter_Selection>(game)->backBtn);
    game.frame();
    ASSERT_EQ(game.screenName(), "Main_screen");
    EXPECT_GT(cache().decodedHere(), decoded);
}

// The window host asks for the splash's picture before it opens the window: the launch then
// only hands it to the renderer (asked for or not, the splash shows the same picture).
TEST(Prefetch, TheSplashAskedForBeforeTheWindowIsNotDecodedAtLaunch) {
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked for" : "not asked for");
        GameHarness::Options o = drawn();
        o.launch = false;
        GameHarness game(o);
        if (asked) {
            pomeluneStartup(nullptr)->prepareFirstScreen();
            cache().prefetcher().waitIdle();  // the window takes longer to open
        }
        size_t decoded = cache().decodedHere();
        game.launch();
        game.frame();
        EXPECT_EQ(cache().decodedHere(), decoded + (asked ? 0 : 1));
        EXPECT_EQ(game.screenName(), "SplashScene");
        EXPECT_TRUE(cache().failures().empty());
        EXPECT_EQ(cache().prefetcher().bytesHeld(), 0u) << "nothing left over once the splash took it";
    }
}

// Each girl, in her own look and in one a child chose: a screen's list names every picture the
// screen shows when made.
TEST(Prefetch, EveryScreenNamesEveryPictureItShowsWhenMade) {
    GameHarness game(drawn());
    unlimited();
    game.toMainMenu();
    cache().setBudget(0);
    for (int girl = 1; girl <= look::kGirls; ++girl)
        for (bool chosen : {false, true}) {
            SCOPED_TRACE("girl " + std::to_string(girl) + (chosen ? ", a look chosen" : ", her own look"));
            resetGameStateToInitial();
            whichCharecter = girl;
            if (chosen) {
                Hair_var = 4;
                Lips_var = 3;
                EyeShadow_var = 2;
                Blush_Var = 5;
                Dress_var = 6;
                Bag_var = 2;
                Glass_var = 3;
                Shooes_var = 7;
            }
            for (SceneFactory make : {makeMainMenuScene, makeCharacterChoiceScene, makeLevelChoiceScene, makeSpaScene,
                                      makeMakeupScene, makeDressupScene, makeSplashScene}) {
                game.show(Scene::create());  // nothing held: everything the screen shows is cold
                prefetchScene(make);
                cache().prefetcher().waitIdle();
                size_t decoded = cache().decodedHere();
                game.show(make());
                EXPECT_EQ(cache().decodedHere(), decoded) << game.screenName();
            }
        }
    resetGameStateToInitial();
}
