// How each screen fits the screen under every squeeze the game applies (the layer's tall-screen
// squeeze, with and without the banner's): every button, tool, arrow and panel item is big enough
// for a small child's fingertip where it shows, no two of them that show at the same time share
// any of the screen, and the background covers the whole screen, so the clear colour never shows.
// Each screen is walked through its states (bar pages, open panels, panel pages) as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/ParentGate.hpp"
#include "common/PhotoCapture.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/dressup/DressupData.hpp"
#include "scenes/front/Charecter_Selection.hpp"
#include "scenes/front/GrownUps.hpp"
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

// Android asks for 48 dp, which is about this many design units on a phone.
constexpr float kFingertip = 100;

struct Target {
    std::string name;
    const Node* node;
};

// The box a node takes on the screen, at rest (unturned), in design units of the whole screen,
// cut to what the screen shows above the banner's strip.
Rect screenBox(const Node* node, float sceneScale) {
    Node* n = const_cast<Node*>(node);
    const float turned = n->getRotation();
    n->setRotation(0);
    Size s = node->getContentSize();
    Vec2 corners[4] = {node->convertToWorldSpace(Vec2(0, 0)), node->convertToWorldSpace(Vec2(s.width, 0)),
                       node->convertToWorldSpace(Vec2(0, s.height)),
                       node->convertToWorldSpace(Vec2(s.width, s.height))};
    n->setRotation(turned);
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    const float bannerTop = 1024 * (1 - sceneScale);
    x0 = std::max(x0, 0.0f), x1 = std::min(x1, 768.0f);
    y0 = std::max(y0, bannerTop), y1 = std::min(y1, 1024.0f);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The camera button the make-up and dress-up levels put on their screen (no field holds it).
const Node* cameraOf(const Node* screen) {
    for (const Node* child : screen->getChildren())
        if (auto* sprite = dynamic_cast<const Sprite*>(child))
            if (sprite->getTexture() && sprite->getTexture()->name() == kCameraButton) return sprite;
    return nullptr;
}

// Checks one state of a screen: every target at least a fingertip on its short side, no two
// overlapping. Problems are collected, one line each, so a run names everything at once.
void checkState(const std::string& state, const std::vector<Target>& targets, float sceneScale,
                std::vector<std::string>& problems) {
    std::vector<Rect> boxes;
    for (const Target& t : targets) boxes.push_back(screenBox(t.node, sceneScale));
    for (size_t i = 0; i < targets.size(); ++i) {
        const Rect& b = boxes[i];
        float shortSide = std::min(b.size.width, b.size.height);
        if (shortSide < kFingertip) {
            std::ostringstream line;
            line << state << ": " << targets[i].name << " is " << b.size.width << " x " << b.size.height;
            problems.push_back(line.str());
        }
        for (size_t j = i + 1; j < targets.size(); ++j) {
            const Rect& c = boxes[j];
            float ox = std::min(b.maxX(), c.maxX()) - std::max(b.minX(), c.minX());
            float oy = std::min(b.maxY(), c.maxY()) - std::max(b.minY(), c.minY());
            if (ox > 0 && oy > 0) {
                std::ostringstream line;
                line << state << ": " << targets[i].name << " and " << targets[j].name << " overlap by " << ox << " x "
                     << oy;
                problems.push_back(line.str());
            }
        }
    }
}

std::string report(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += "  " + p + "\n";
    return all;
}

class ScreenFit : public ::testing::TestWithParam<float> {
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
    std::vector<std::string> problems;
};

TEST_P(ScreenFit, MainMenu) {
    open(makeMainMenuScene, 3.0);
    auto* menu = game.screen<Main_screen>();
    ASSERT_NE(menu, nullptr);
    checkState(state("menu"),
               {{"play", menu->playBtn},
                {"sound", menu->soundBtn},
                {"more games", menu->moreBtn},
                {"share", menu->shareBtn},
                {"grown-ups", menu->grownUpsBtn}},
               scale(), problems);
    // The grown-ups' gate over the menu: its close button and its nine digits are all that takes a
    // touch then.
    game.tap(menu->moreBtn);
    game.advance(1.0);
    ParentGate* gate = shownParentGate();
    ASSERT_NE(gate, nullptr);
    std::vector<Target> keys{{"close", gate->closeButton}};
    for (int d = 1; d <= 9; ++d) keys.push_back({"digit " + std::to_string(d), gate->digits[size_t(d)]});
    checkState(state("grown-ups' gate"), keys, scale(), problems);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST_P(ScreenFit, GrownUpsCorner) {
    open(makeGrownUpsScene, 1.0);
    auto* corner = game.screen<GrownUps>();
    ASSERT_NE(corner, nullptr);
    checkState(state("grown-ups' corner"),
               {{"music", corner->musicSwitch},
                {"effects", corner->effectsSwitch},
                {"about", corner->aboutBtn},
                {"back", corner->backBtn}},
               scale(), problems);
    corner->showAbout(true);
    checkState(state("about page"), {{"back", corner->aboutBack}}, scale(), problems);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST_P(ScreenFit, CharacterAndLevelChoice) {
    open(makeCharacterChoiceScene, 2.0);
    auto* girls = game.screen<Charecter_Selection>();
    ASSERT_NE(girls, nullptr);
    checkState(state("character choice"),
               {{"back", girls->backBtn},
                {"girl 1", girls->Charecter[1]},
                {"girl 2", girls->Charecter[2]},
                {"girl 3", girls->Charecter[3]}},
               scale(), problems);
    open(makeLevelChoiceScene, 2.0);
    auto* levels = game.screen<Level_screen>();
    ASSERT_NE(levels, nullptr);
    checkState(state("level choice"),
               {{"back", levels->backBtn},
                {"spa", levels->Level[1]},
                {"make-up", levels->Level[2]},
                {"dress-up", levels->Level[3]}},
               scale(), problems);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// Every page of the spa bar: the tools on it (not the pictures that cannot be picked), both
// arrows and the two top buttons.
TEST_P(ScreenFit, SpaBarPages) {
    open(makeSpaScene, 1.5);
    auto* spa = game.screen<SpaView>();
    ASSERT_NE(spa, nullptr);
    for (int page = 0; page <= spa::kLastPage; ++page) {
        if (page > 0) {
            game.tap(spa->bottomNextArrow);
            game.advance(1.5);
        }
        ASSERT_EQ(spa->bottomPage, page);
        std::vector<Target> targets = {{"menu", spa->menuButton},
                                       {"next", spa->nextButton},
                                       {"bar next arrow", spa->bottomNextArrow},
                                       {"bar previous arrow", spa->bottomPreviousArrow}};
        for (int tool = 1; tool <= spa::kToolCount; ++tool) {
            int slot = spa::kTools[tool].slot;
            if (spa::pageOfSlot(slot) == page)
                targets.push_back(
                    {"tool " + std::to_string(tool) + " (slot " + std::to_string(slot) + ")", spa->bottomTools[slot]});
        }
        checkState(state("spa page " + std::to_string(page)), targets, scale(), problems);
    }
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// Every page of the make-up bar with its extra tools; then every family's panel, open, on each
// of its pages, with the bar page it was opened from.
TEST_P(ScreenFit, MakeupBarAndPanels) {
    using namespace makeup;
    open(makeMakeupScene, 2.5);
    auto* view = game.screen<MakeupView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(cameraOf(view), nullptr);
    for (int page = 0; page < kBarPages; ++page) {
        if (page > 0) {
            game.tap(view->bottomNextArrow);
            game.advance(1.5);
        }
        ASSERT_EQ(view->bottomPage, page);
        auto barTargets = [&] {
            std::vector<Target> targets = {{"menu", view->menuButton},
                                           {"next", view->nextButton},
                                           {"bar next arrow", view->bottomNextArrow},
                                           {"bar previous arrow", view->bottomPreviousArrow},
                                           {"camera", cameraOf(view)}};
            for (int t = firstToolOn(page); t < firstToolOn(page) + 2; ++t)
                targets.push_back({"tool " + std::to_string(t), view->bottomTools[t]});
            for (int e = 1; e <= kExtraTools; ++e)
                if (barPageOf(kExtraTool[e].tool) == page)
                    targets.push_back({"extra tool " + std::to_string(e), view->extraTools[e]});
            return targets;
        };
        checkState(state("make-up bar page " + std::to_string(page)), barTargets(), scale(), problems);
        for (int f = firstToolOn(page); f < firstToolOn(page) + 2; ++f) {
            const Family& family = kFamily[f];
            game.tap(view->bottomTools[f]);
            game.advance(1.0);
            for (int p = 0; p < kPanelPages; ++p) {
                if (p > 0) {
                    game.tap(view->*family.nextArrow);
                    game.advance(1.0);
                }
                ASSERT_EQ(view->*family.page, p) << family.name;
                std::vector<Target> targets = barTargets();
                targets.push_back({std::string(family.name) + " next arrow", view->*family.nextArrow});
                targets.push_back({std::string(family.name) + " previous arrow", view->*family.previousArrow});
                for (int k = p * kItemsPerPage + 1; k <= (p + 1) * kItemsPerPage; ++k)
                    targets.push_back(
                        {std::string(family.name) + " item " + std::to_string(k), (view->*family.items)[k]});
                checkState(state(std::string("make-up ") + family.name + " page " + std::to_string(p)), targets,
                           scale(), problems);
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// The five category buttons, the menu button, and the panel with every page of every category.
// (The next button of this level never shows: it stays at scale 0, with no box to touch.)
TEST_P(ScreenFit, DressupCategoriesAndPanel) {
    using namespace dressup;
    open(makeDressupScene, 2.5);
    auto* view = game.screen<Dressup>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(cameraOf(view), nullptr);
    std::vector<Target> fixed = {{"menu", view->menuButton}, {"camera", cameraOf(view)}};
    for (int c = 0; c < kCategoryCount; ++c)
        fixed.push_back({std::string(kCategories[c].name) + " button", view->categoryThumbs[c]});
    checkState(state("dress-up"), fixed, scale(), problems);
    for (int c = 0; c < kCategoryCount; ++c) {
        game.tap(view->categoryThumbs[c]);
        game.advance(1.5);
        for (int page = 0; page <= kLastPage; ++page) {
            if (page > 0) {
                game.tap(view->panelNextArrow);
                game.advance(1.5);
            }
            ASSERT_EQ(view->categoryPages[c], page) << kCategories[c].name;
            std::vector<Target> targets = fixed;
            targets.push_back({"panel next arrow", view->panelNextArrow});
            targets.push_back({"panel previous arrow", view->panelPreviousArrow});
            for (int i = page * kItemsPerPage; i < std::min(kItemCount, (page + 1) * kItemsPerPage); ++i)
                targets.push_back({std::string(kCategories[c].name) + " item " + std::to_string(i + 1),
                                   (view->*kCategories[c].items)[i]});
            checkState(state(std::string("dress-up ") + kCategories[c].name + " page " + std::to_string(page)), targets,
                       scale(), problems);
        }
    }
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// The background's box on the screen holds the whole screen, banner strip included (a real banner
// can be shorter than the strip the squeeze frees), on every screen.
TEST_P(ScreenFit, BackgroundsCoverTheWholeScreen) {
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
INSTANTIATE_TEST_SUITE_P(Squeezes, ScreenFit, ::testing::Values(1.0f, 0.9f));

}  // namespace
