// How each screen fits the screen under every squeeze the game applies (the layer's tall-screen
// squeeze, with and without the banner's): the background covers the whole screen, so the clear
// colour never shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneFactories.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/dressup/DressupData.hpp"
#include "scenes/front/Charecter_Selection.hpp"
#include "scenes/front/Level_screen.hpp"
#include "scenes/front/Main_screen.hpp"
#include "scenes/front/SplashScene.hpp"
#include "scenes/makeup/MakeupLayout.hpp"
#include "scenes/makeup/MakeupView.hpp"
#include "scenes/spa/SpaData.hpp"
#include "scenes/spa/SpaView.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {

class TouchTargets : public ::testing::TestWithParam<float> {
protected:
    // The screen made by `make`, squeezed by the banner's ratio under test and settled.
    void open(Scene* (*make)(), double settle) {
        game.show(make());
        game.scene()->setScaleY(scale());
        game.advance(settle);
    }
    float scale() const { return GetParam(); }
    std::string state(const std::string& what) const { return what + " at " + std::to_string(scale()); }

    GameHarness game;
};

// The background's box on the screen holds the whole screen, banner strip included (a real banner
// can be shorter than the strip the squeeze frees), on every screen.
TEST_P(TouchTargets, BackgroundsCoverTheWholeScreen) {
    struct Screen {
        const char* name;
        Scene* (*make)();
        const Node* (*background)(Layer*);
    } screens[] = {
        {"splash", makeSplashScene, [](Layer* l) -> const Node* { return static_cast<SplashScene*>(l)->splash; }},
        {"menu", makeMainMenuScene, [](Layer* l) -> const Node* { return static_cast<Main_screen*>(l)->bg; }},
        {"character choice", makeCharacterChoiceScene,
         [](Layer* l) -> const Node* { return static_cast<Charecter_Selection*>(l)->bg; }},
        {"level choice", makeLevelChoiceScene,
         [](Layer* l) -> const Node* { return static_cast<Level_screen*>(l)->bg; }},
        {"spa", makeSpaScene, [](Layer* l) -> const Node* { return static_cast<SpaView*>(l)->background; }},
        {"make-up", makeMakeupScene, [](Layer* l) -> const Node* { return static_cast<MakeupView*>(l)->background; }},
        {"dress-up", makeDressupScene, [](Layer* l) -> const Node* { return static_cast<Dressup*>(l)->background; }},
    };
    for (const Screen& screen : screens) {
        open(screen.make, 0.1);
        ASSERT_NE(game.layer(), nullptr) << screen.name;
        const Node* bg = screen.background(game.layer());
        ASSERT_NE(bg, nullptr) << screen.name;
        Size s = bg->getContentSize();
        Vec2 low = bg->convertToWorldSpace(Vec2(0, 0)), high = bg->convertToWorldSpace(Vec2(s.width, s.height));
        EXPECT_LE(low.x, 0) << state(screen.name);
        EXPECT_GE(high.x, 768) << state(screen.name);
        EXPECT_LE(low.y, 0) << state(screen.name) << ": the clear colour shows at the bottom";
        EXPECT_GE(high.y, 1024) << state(screen.name) << ": the clear colour shows at the top";
    }
}

// Unsqueezed, and under the banner's squeeze (the tall-screen squeeze of the layer applies to both).
INSTANTIATE_TEST_SUITE_P(Squeezes, TouchTargets, ::testing::Values(1.0f, 0.9f));

}  // namespace
