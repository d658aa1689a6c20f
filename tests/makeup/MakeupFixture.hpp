// A make-up visit driven by touches, with the small moves every test of this level needs: page
// the bar to a tool, open its panel, page the panel to an item and choose it.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "core/SceneFactories.hpp"
#include "scenes/makeup/MakeupLayout.hpp"
#include "scenes/makeup/MakeupView.hpp"
#include "tests/support/Harness.hpp"

class MakeupVisit : public ::testing::Test {
protected:
    // The level choice resets the look before a visit; so do we, then open the level.
    void open(int character = 1) {
        whichCharecter = character;
        resetLookForLevelChoice();
        game.show(makeMakeupScene());
        game.frame();
        view = game.screen<MakeupView>();
        ASSERT_NE(view, nullptr);
    }
    void SetUp() override { open(); }

    engine::Sprite* item(int f, int k) const { return (view->*makeup::kFamily[f].items)[k]; }
    engine::Sprite* layer(int f) const { return view->*makeup::kFamily[f].layer; }
    engine::Sprite* panelNext(int f) const { return view->*makeup::kFamily[f].nextArrow; }
    engine::Sprite* panelPrevious(int f) const { return view->*makeup::kFamily[f].previousArrow; }
    int panelPage(int f) const { return view->*makeup::kFamily[f].page; }
    bool done(int f) const { return view->*makeup::kFamily[f].done; }
    bool panelOpen(int f) const {
        engine::Vec2 p = view->sidePanels[f]->getPosition();
        return p.x == makeup::kPanelOpenAt.x && p.y == makeup::kPanelOpenAt.y;
    }

    // Taps a bar arrow and waits out the page change.
    void barNext() {
        game.tap(view->bottomNextArrow);
        game.advance(0.35);
    }
    void barPrevious() {
        game.tap(view->bottomPreviousArrow);
        game.advance(0.35);
    }
    // Taps `step` until `there` holds; a bar or panel has only a few pages, so a page that never
    // comes fails the test instead of hanging it.
    void pageUntil(const std::function<bool()>& there, const std::function<void()>& step, const char* what) {
        for (int i = 0; i < kPageLimit && !there(); ++i) step();
        if (!there()) ADD_FAILURE() << what << " never came within " << kPageLimit << " page turns";
    }
    // Pages the bar to tool f, waits until the tool is idle, touches it and waits out the slide.
    void openFamily(int f) {
        if (panelOpen(f)) return;
        int page = makeup::barPageOf(f);
        pageUntil([&] { return view->bottomPage >= page; }, [&] { barNext(); }, "the tool's bar page");
        pageUntil([&] { return view->bottomPage <= page; }, [&] { barPrevious(); }, "the tool's bar page");
        waitIdle(view->bottomTools[f]);
        game.tap(view->bottomTools[f]);
        game.advance(0.65);
    }
    // Pages the open panel of family f to item k and lifts a finger on it.
    void choose(int f, int k) {
        int page = (k - 1) / makeup::kItemsPerPage;
        auto turn = [&](engine::Sprite* arrow) {
            game.tap(arrow);
            game.advance(0.35);
        };
        pageUntil([&] { return panelPage(f) >= page; }, [&] { turn(panelNext(f)); }, "the item's panel page");
        pageUntil([&] { return panelPage(f) <= page; }, [&] { turn(panelPrevious(f)); }, "the item's panel page");
        game.tap(item(f, k));
    }
    void openAndChoose(int f, int k) {
        openFamily(f);
        choose(f, k);
    }
    // Up to 10 s of frames until the node runs no action.
    void waitIdle(engine::Node* node) {
        for (int i = 0; i < 600 && node->getNumberOfRunningActions() > 0; ++i) game.frame();
        if (node->getNumberOfRunningActions() > 0) ADD_FAILURE() << "still busy after 10 s";
    }
    static constexpr int kPageLimit = 8;

    GameHarness game;
    MakeupView* view = nullptr;
};
