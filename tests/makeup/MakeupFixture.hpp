// A make-up visit driven by touches, with the small moves every test of this level needs: page
// the bar to a tool, open its panel, page the panel to an item and choose it.
#pragma once
#include <gtest/gtest.h>

#include "app/SceneFactories.hpp"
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
    // Pages the bar to tool f, waits until the tool is idle, touches it and waits out the slide.
    void openFamily(int f) {
        if (panelOpen(f)) return;
        while (view->bottomPage < makeup::barPageOf(f)) barNext();
        while (view->bottomPage > makeup::barPageOf(f)) barPrevious();
        waitIdle(view->bottomTools[f]);
        game.tap(view->bottomTools[f]);
        game.advance(0.65);
    }
    // Pages the open panel of family f to item k and lifts a finger on it.
    void choose(int f, int k) {
        int page = (k - 1) / makeup::kItemsPerPage;
        while (panelPage(f) < page) {
            game.tap(panelNext(f));
            game.advance(0.35);
        }
        while (panelPage(f) > page) {
            game.tap(panelPrevious(f));
            game.advance(0.35);
        }
        game.tap(item(f, k));
    }
    void openAndChoose(int f, int k) {
        openFamily(f);
        choose(f, k);
    }
    void waitIdle(engine::Node* node) {
        for (int i = 0; i < 600 && node->getNumberOfRunningActions() > 0; ++i) game.frame();
    }

    GameHarness game;
    MakeupView* view = nullptr;
};
