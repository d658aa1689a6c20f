// The hold-off of the two levels that block touches after a tap: a second one within the delay
// extends it to the delay from the second call, and touches come back exactly once.
#include <gtest/gtest.h>

#include <functional>

#include "core/SceneFactories.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

TEST(HoldOff, ASecondHoldOffExtendsTheFirstAndTouchesComeBackOnce) {
    struct Level {
        const char* name;
        Scene* (*make)();
        float delay;
        // Whether the level hears touches now: the whole dispatcher is on, or the layer's own
        // listeners (`listening` of them when it does) are there.
        std::function<bool(size_t listening)> hears;
    };
    const Level levels[] = {
        {"spa", makeSpaScene, 0.3f, [](size_t) { return Director::instance().events().isEnabled(); }},
        {"make-up", makeMakeupScene, 0.6f,
         [](size_t listening) {
             size_t n = Director::instance().events().listenerCount();
             EXPECT_LE(n, listening) << "one touch and one key listener, never a second pair";
             return n == listening;
         }},
    };
    GameHarness game;
    for (const Level& l : levels) {
        SCOPED_TRACE(l.name);
        game.show(l.make());
        game.frame();  // the listeners come on the next frame
        auto* layer = game.screen<GameLayer>();
        ASSERT_NE(layer, nullptr);
        size_t listening = Director::instance().events().listenerCount();
        ASSERT_TRUE(l.hears(listening));
        layer->HoldTouchOFF(l.delay);
        EXPECT_FALSE(l.hears(listening));
        game.advance(l.delay * 2 / 3);
        layer->HoldTouchOFF(l.delay);
        game.advance(l.delay * 2 / 3);
        EXPECT_FALSE(l.hears(listening)) << "past the first delay, within the second";
        game.advance(l.delay / 3 + 0.05);
        EXPECT_TRUE(l.hears(listening));
        game.advance(l.delay);
        EXPECT_TRUE(l.hears(listening)) << "and they stay";
    }
}
