// How a grown-up gets through the gate in a test: reads the ask and taps its three digits.
#pragma once
#include <gtest/gtest.h>

#include "common/ParentGate.hpp"
#include "tests/support/Harness.hpp"

// Taps digit d of the shown gate's pad where it is drawn.
inline void tapGateDigit(GameHarness& game, int d) {
    ParentGate* gate = shownParentGate();
    ASSERT_NE(gate, nullptr);
    game.tap(gate->digits[size_t(d)]);
}

// Answers the shown gate as a grown-up would, then lets the errand run.
inline void answerGate(GameHarness& game) {
    ParentGate* gate = shownParentGate();
    ASSERT_NE(gate, nullptr) << "the way out stands behind the grown-ups' gate";
    auto ask = gate->ask;
    for (int d : ask) tapGateDigit(game, d);
    game.frame();
}
