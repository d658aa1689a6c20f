// The grown-ups' gate before the menu's ways out of the game: what a small child does gets
// nowhere, a grown-up's three-second hold opens the store or the share, the close button and the
// back key lead back, and the setting or the host's flag take the gate away.
#include <gtest/gtest.h>

#include "common/ParentGate.hpp"
#include "core/GameConfig.hpp"
#include "scenes/front/Main_screen.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {

Main_screen* listeningMenu(GameHarness& game) {
    game.toMainMenu();
    game.advance(2.5);
    return game.screen<Main_screen>();
}

int ways(GameHarness& game) { return game.logCount("[opened] ") + game.bridgeCalls().count("shareImage"); }

// Holds the gate's button with finger 1 for `seconds`, then does `release` (lift or slide away).
enum class Release { Lift, SlideOff, Cancel };
void holdGate(GameHarness& game, double seconds, Release release = Release::Lift) {
    ParentGate* gate = shownParentGate();
    ASSERT_NE(gate, nullptr);
    Vec2 hold = GameHarness::screenPoint(gate->holdButton);
    game.down(1, hold);
    game.advance(seconds);
    if (release == Release::SlideOff) {
        game.move(1, hold + Vec2(0, 250));
        game.frame();
        game.advance(1.0);  // still down, but off the button: the hold does not count
    }
    if (release == Release::Cancel)
        game.cancel(1, hold);
    else
        game.up(1, hold + (release == Release::SlideOff ? Vec2(0, 250) : Vec2()));
    game.advance(0.1);
}

}  // namespace

TEST(ParentGate, WhatASmallChildDoesLeadsNowhere) {
    struct Case {
        const char* what;
        double seconds;
        Release release;
    } cases[] = {
        {"a tap", 0.02, Release::Lift},
        {"letting go just before three seconds", kGateHoldSeconds - 0.15, Release::Lift},
        {"sliding off the button", 1.5, Release::SlideOff},
        {"a cancelled touch", 2.0, Release::Cancel},
    };
    for (const Case& c : cases) {
        GameHarness game;
        auto* m = listeningMenu(game);
        for (Sprite* button : {m->moreBtn, m->shareBtn}) {
            game.tap(button);
            ASSERT_NE(shownParentGate(), nullptr) << c.what;
            holdGate(game, c.seconds, c.release);
            EXPECT_EQ(ways(game), 0) << c.what;
            EXPECT_NE(shownParentGate(), nullptr) << c.what << ": the gate stays";
            EXPECT_EQ(shownParentGate()->held, 0) << c.what << ": a new press starts from nothing";
            closeParentGate();
            game.frame();
        }
        EXPECT_EQ(game.audio().count(kGatePassSound), 0) << c.what;
        EXPECT_EQ(game.audio().count(kGateShowSound), 2) << c.what;
    }
}

TEST(ParentGate, AGrownUpsHoldFillsTheRingAndOpensTheWayOnce) {
    GameHarness game;
    auto* m = listeningMenu(game);
    game.tap(m->moreBtn);
    ParentGate* gate = shownParentGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(game.logCount("[opened] "), 0);
    EXPECT_EQ(game.audio().count(kGateShowSound), 1);
    Vec2 hold = GameHarness::screenPoint(gate->holdButton);
    game.down(1, hold);
    game.advance(kGateHoldSeconds / 2);
    // Half the time, half the ring.
    std::string ring = gate->ring->label();
    EXPECT_TRUE(ring == "Gate_ring_5.png" || ring == "Gate_ring_6.png") << ring;
    EXPECT_EQ(game.logCount("[opened] "), 0);
    game.advance(kGateHoldSeconds / 2 + 0.1);
    game.up(1, hold);
    game.advance(0.2);
    EXPECT_EQ(game.logCount("[opened] market://search?q=pub:"), 1);
    EXPECT_EQ(game.audio().count(kGatePassSound), 1);
    EXPECT_EQ(shownParentGate(), nullptr) << "the gate is gone once passed";

    // The next errand asks again: passing once opens nothing else.
    game.tap(m->shareBtn);
    EXPECT_NE(shownParentGate(), nullptr);
    EXPECT_EQ(game.bridgeCalls().count("shareImage"), 0);
    holdGate(game, kGateHoldSeconds + 0.1);
    EXPECT_EQ(game.bridgeCalls().count("shareImage"), 1);
    EXPECT_EQ(game.logCount("[opened] "), 1);
}

TEST(ParentGate, CloseButtonAndBackKeyLeadBackToTheMenu) {
    GameHarness game;
    auto* m = listeningMenu(game);
    game.tap(m->moreBtn);
    ASSERT_NE(shownParentGate(), nullptr);
    // While the gate shows nothing reaches the menu: not the play button under the shade.
    game.tap(m->playBtn);
    game.advance(1.5);
    EXPECT_EQ(game.screenName(), "Main_screen");
    int followed = game.logCount("bubble_pos");
    game.tap(shownParentGate()->closeButton);
    EXPECT_EQ(shownParentGate(), nullptr);
    EXPECT_EQ(game.logCount("bubble_pos"), followed) << "the closing touch stays the gate's";

    game.tap(m->shareBtn);
    ASSERT_NE(shownParentGate(), nullptr);
    game.key();
    game.frame();
    EXPECT_EQ(shownParentGate(), nullptr);
    EXPECT_FALSE(Director::instance().hasEnded()) << "back from the gate, not out of the game";
    EXPECT_EQ(game.logCount("You pressed back button"), 0);
    EXPECT_EQ(ways(game), 0);

    // The menu is the menu again: a second back key quits as always.
    game.key();
    game.frame();
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST(ParentGate, TheSettingOrTheHostsFlagTakeTheGateAway) {
    for (int how = 0; how < 2; ++how) {
        GameHarness game;
        if (how == 0) {
            Director::instance().settings().setFloat(kGateSettingKey, 0);
        } else {
            gameConfig().parentGate = false;
        }
        auto* m = listeningMenu(game);
        game.tap(m->moreBtn);
        EXPECT_EQ(shownParentGate(), nullptr) << how;
        EXPECT_EQ(game.logCount("[opened] "), 1) << how;
        game.tap(m->shareBtn);
        EXPECT_EQ(game.bridgeCalls().count("shareImage"), 1) << how;
        gameConfig() = GameConfig{};
    }
}
