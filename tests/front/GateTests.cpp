// The grown-ups' gate before the menu's ways out of the game: only the three digits asked, tapped
// in order, open the way; what a small child does (holding, sliding, tapping at random, one digit
// again and again) gets nowhere; three wrong answers close it; every opening and every wrong answer
// asks anew over a new shuffle; the close button and the back key lead back; the setting or the
// host's flag take the gate away.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "common/ParentGate.hpp"
#include "core/GameConfig.hpp"
#include "core/Random.hpp"
#include "core/Strings.hpp"
#include "scenes/front/Main_screen.hpp"
#include "tests/front/GateSteps.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {

Main_screen* listeningMenu(GameHarness& game) {
    game.toMainMenu();
    game.advance(2.5);
    return game.screen<Main_screen>();
}

int ways(GameHarness& game) { return game.logCount("[opened] ") + game.bridgeCalls().count("shareImage"); }

// The trace lines of the gate, as --trace prints them.
struct GateTrace {
    std::vector<std::string> lines;
    GateTrace() {
        setTraceSink([this](const std::string& l) {
            if (l.rfind("[gate]", 0) == 0) lines.push_back(l);
        });
    }
    ~GateTrace() { setTraceSink(nullptr); }
    int count(const std::string& start) const {
        int n = 0;
        for (const auto& l : lines) n += l.rfind(start, 0) == 0;
        return n;
    }
};

// Where the pad shows each digit, as a string to compare shuffles by.
std::string padOrder(const ParentGate* gate) {
    std::string order;
    for (int d = 1; d <= 9; ++d) {
        Vec2 p = gate->digits[size_t(d)]->getPosition();
        order += std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ";";
    }
    return order;
}

}  // namespace

TEST(ParentGate, TheThreeDigitsAskedInOrderOpenTheWayOnce) {
    GateTrace trace;
    GameHarness game;
    auto* m = listeningMenu(game);
    game.tap(m->moreBtn);
    ParentGate* gate = shownParentGate();
    ASSERT_NE(gate, nullptr);
    // The ask reads as words, and the trace gives its digits in order.
    auto ask = gate->ask;
    EXPECT_NE(ask[0], ask[1]);
    EXPECT_NE(ask[1], ask[2]);
    EXPECT_NE(ask[0], ask[2]);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0],
              "[gate] ask " + std::to_string(ask[0]) + " " + std::to_string(ask[1]) + " " + std::to_string(ask[2]));
    const char* words[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    EXPECT_EQ(gate->question->getString(),
              std::string("Tap ") + words[ask[0]] + ", " + words[ask[1]] + ", " + words[ask[2]]);
    tapGateDigit(game, ask[0]);
    tapGateDigit(game, ask[1]);
    EXPECT_EQ(ways(game), 0) << "two of three open nothing";
    tapGateDigit(game, ask[2]);
    game.advance(0.2);
    EXPECT_EQ(game.logCount("[opened] market://search?q=pub:"), 1);
    EXPECT_EQ(trace.count("[gate] pass"), 1);
    EXPECT_EQ(game.audio().count(kGatePassSound), 1);
    EXPECT_EQ(shownParentGate(), nullptr) << "the gate is gone once passed";

    // The next errand asks again: passing once opens nothing else.
    game.tap(m->shareBtn);
    ASSERT_NE(shownParentGate(), nullptr);
    EXPECT_EQ(game.bridgeCalls().count("shareImage"), 0);
    answerGate(game);
    game.advance(0.2);
    EXPECT_EQ(game.bridgeCalls().count("shareImage"), 1);
    EXPECT_EQ(game.logCount("[opened] "), 1);
}

TEST(ParentGate, WhatASmallChildDoesLeadsNowhere) {
    using Steps = std::function<void(GameHarness&, const std::array<int, 3>&)>;
    auto hold = [](GameHarness& game, int d, double seconds) {
        Vec2 p = GameHarness::screenPoint(shownParentGate()->digits[size_t(d)]);
        game.down(1, p);
        game.advance(seconds);
        game.up(1, p);
        game.frame();
    };
    struct Case {
        const char* what;
        Steps steps;
        int wrong;  // wrong answers it should count
    } cases[] = {
        {"the right digits in the wrong order",
         [](GameHarness& g, const std::array<int, 3>& a) {
             tapGateDigit(g, a[1]);
             tapGateDigit(g, a[0]);
             tapGateDigit(g, a[2]);
         },
         1},
        {"the first digit twice",
         [](GameHarness& g, const std::array<int, 3>& a) {
             tapGateDigit(g, a[0]);
             tapGateDigit(g, a[0]);
             tapGateDigit(g, a[1]);
         },
         1},
        {"holding each right digit for three seconds",
         [hold](GameHarness& g, const std::array<int, 3>& a) {
             for (int d : a) hold(g, d, 3.0);
         },
         0},
        {"sliding a finger over the right digits in order",
         [](GameHarness& g, const std::array<int, 3>& a) {
             ParentGate* gate = shownParentGate();
             Vec2 p[3];
             for (int i = 0; i < 3; ++i) p[i] = GameHarness::screenPoint(gate->digits[size_t(a[size_t(i)])]);
             g.down(1, p[0]);
             g.frame();
             for (int i = 1; i < 3; ++i) {
                 g.move(1, p[i]);
                 g.frame();
             }
             g.up(1, p[2]);
             g.frame();
         },
         0},
        {"a touch the system cancels on the last digit",
         [](GameHarness& g, const std::array<int, 3>& a) {
             tapGateDigit(g, a[0]);
             tapGateDigit(g, a[1]);
             Vec2 p = GameHarness::screenPoint(shownParentGate()->digits[size_t(a[2])]);
             g.down(1, p);
             g.frame();
             g.cancel(1, p);
             g.frame();
         },
         0},
    };
    for (const Case& c : cases) {
        GateTrace trace;
        GameHarness game;
        auto* m = listeningMenu(game);
        game.tap(m->moreBtn);
        ParentGate* gate = shownParentGate();
        ASSERT_NE(gate, nullptr) << c.what;
        auto ask = gate->ask;
        c.steps(game, ask);
        game.advance(kGateWrongSeconds + 0.1);
        EXPECT_EQ(ways(game), 0) << c.what;
        EXPECT_EQ(trace.count("[gate] pass"), 0) << c.what;
        ASSERT_EQ(shownParentGate(), gate) << c.what << ": the gate stays";
        EXPECT_EQ(gate->wrongAnswers, c.wrong) << c.what;
        EXPECT_EQ(trace.count("[gate] fail"), c.wrong) << c.what;
        // A wrong answer asks anew; nothing else changes the ask.
        EXPECT_EQ(trace.count("[gate] ask"), 1 + c.wrong) << c.what;
        if (c.wrong == 0) {
            EXPECT_EQ(gate->ask, ask) << c.what;
        }
    }
}

TEST(ParentGate, ThreeWrongAnswersCloseTheGate) {
    GateTrace trace;
    GameHarness game;
    auto* m = listeningMenu(game);
    game.tap(m->shareBtn);
    ParentGate* gate = shownParentGate();
    ASSERT_NE(gate, nullptr);
    std::set<std::string> shuffles{padOrder(gate)};
    for (int attempt = 1; attempt <= kGateTries; ++attempt) {
        ASSERT_EQ(shownParentGate(), gate) << attempt;
        int wrong = gate->ask[0] % 9 + 1;  // any digit but the first asked
        tapGateDigit(game, wrong);
        // The wrong digit shows as wrong until the new ask comes; taps then count for nothing. (The
        // third wrong answer takes the gate away: it is not looked at after that.)
        if (attempt < kGateTries) {
            EXPECT_EQ(gate->wrongAnswers, attempt);
            tapGateDigit(game, gate->ask[0]);
            EXPECT_EQ(gate->entered, 0) << "a tap while the wrong answer shows";
            game.advance(kGateWrongSeconds + 0.1);
            shuffles.insert(padOrder(gate));
        }
    }
    game.frame();
    EXPECT_EQ(shownParentGate(), nullptr);
    EXPECT_EQ(trace.count("[gate] fail"), 3);
    EXPECT_EQ(trace.count("[gate] close"), 1);
    EXPECT_EQ(ways(game), 0);
    EXPECT_EQ(shuffles.size(), 3u) << "each wrong answer shuffles the pad anew";
    // The menu is the menu again.
    game.tap(m->playBtn);
    game.advance(1.2);
    EXPECT_EQ(game.screenName(), "Charecter_Selection");
}

TEST(ParentGate, EveryOpeningAsksAnewOverANewShuffle) {
    GameHarness game;
    auto* m = listeningMenu(game);
    std::set<std::array<int, 3>> asks;
    std::set<std::string> shuffles;
    for (int i = 0; i < 8; ++i) {
        game.tap(m->moreBtn);
        ParentGate* gate = shownParentGate();
        ASSERT_NE(gate, nullptr);
        asks.insert(gate->ask);
        shuffles.insert(padOrder(gate));
        closeParentGate();
        game.frame();
    }
    // Eight draws of 504 asks and 362,880 shuffles: a repeat would mean the chance is not chance.
    EXPECT_GE(asks.size(), 7u);
    EXPECT_EQ(shuffles.size(), 8u);
}

TEST(ParentGate, SeededRandomTappingPassesNothing) {
    GateTrace trace;
    GameHarness game;
    auto* m = listeningMenu(game);
    std::mt19937 monkey(2027);
    int taps = 0, openings = 0;
    while (taps < 400) {
        if (!shownParentGate()) {
            game.tap(m->moreBtn);
            ++openings;
            ASSERT_NE(shownParentGate(), nullptr);
        }
        // Mostly on the pad, where a child's fingers go; sometimes anywhere on the card.
        ParentGate* gate = shownParentGate();
        if (monkey() % 4) {
            tapGateDigit(game, int(monkey() % 9) + 1);
        } else {
            Vec2 c = GameHarness::screenPoint(gate->card);
            game.tap(c + Vec2(float(int(monkey() % 560) - 280), float(int(monkey() % 600) - 300)));
        }
        ++taps;
        if (monkey() % 3 == 0) game.advance(kGateWrongSeconds + 0.05);
    }
    game.advance(1.0);
    EXPECT_EQ(ways(game), 0);
    EXPECT_EQ(trace.count("[gate] pass"), 0);
    EXPECT_GT(trace.count("[gate] close"), 10) << "the tapping did reach the pad and was turned away";
    EXPECT_GT(openings, 10);
}

TEST(ParentGate, CloseButtonAndBackKeyLeadBackToTheMenu) {
    GateTrace trace;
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
    EXPECT_EQ(trace.count("[gate] close"), 1);

    game.tap(m->shareBtn);
    ASSERT_NE(shownParentGate(), nullptr);
    game.key();
    game.frame();
    EXPECT_EQ(shownParentGate(), nullptr);
    EXPECT_FALSE(Director::instance().hasEnded()) << "back from the gate, not out of the game";
    EXPECT_EQ(game.logCount("You pressed back button"), 0);
    EXPECT_EQ(trace.count("[gate] close"), 2);
    EXPECT_EQ(ways(game), 0);

    // The menu is the menu again: a second back key quits as always.
    game.key();
    game.frame();
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST(ParentGate, TheSettingOrTheHostsFlagTakeTheGateAway) {
    struct Case {
        const char* what;
        float setting;  // NAN: not in the file
        bool flag;
        bool gate;
    } cases[] = {
        {"parentGate=0", 0, true, false},
        {"--parent-gate off", NAN, false, false},
        {"parentGate=1", 1, true, true},
        {"parentGate=0.5, not a switch: the gate stands", 0.5f, true, true},
    };
    for (const Case& c : cases) {
        GameHarness game;
        if (!std::isnan(c.setting)) Director::instance().settings().setFloat(kGateSettingKey, c.setting);
        gameConfig().parentGate = c.flag;
        auto* m = listeningMenu(game);
        game.tap(m->moreBtn);
        EXPECT_EQ(shownParentGate() != nullptr, c.gate) << c.what;
        EXPECT_EQ(game.logCount("[opened] "), c.gate ? 0 : 1) << c.what;
        if (c.setting == 0.5f) {
            EXPECT_EQ(game.logCount("parentGate=0.5 is neither 0 nor 1"), 1) << c.what;
        }
        gameConfig() = GameConfig{};
    }
}

TEST(ParentGate, EveryAskFitsItsCardInEveryLanguage) {
    GameHarness game;
    auto* m = listeningMenu(game);
    game.tap(m->moreBtn);
    ParentGate* gate = shownParentGate();
    ASSERT_NE(gate, nullptr);
    for (const char* language : kLanguages) {
        ASSERT_EQ(loadStrings(language), language);
        float smallest = 1e9f;
        for (int a = 1; a <= 9; ++a)
            for (int b = 1; b <= 9; ++b)
                for (int c = 1; c <= 9; ++c) {
                    if (a == b || b == c || a == c) continue;
                    auto word = [](int d) { return text("digit." + std::to_string(d)); };
                    gate->question->setString(textWith("gate.ask", {word(a), word(b), word(c)}));
                    ASSERT_LE(gate->question->getContentSize().height, 108.0f) << gate->question->getString();
                    smallest = std::min(smallest, gate->question->fittedSize());
                }
        // Shrunk a little at most, never to something a grown-up squints at.
        EXPECT_GE(smallest, 30.0f) << language;
    }
    loadStrings("");
}
