// The wordless hint: after a while without a touch a pointing hand shows the next step, either
// pressing on one thing (a tool, an item, an arrow) or leading from a tool to where it is used,
// again and again. Any touch hides it at once and it comes back after the next quiet while. It
// never comes while the screen is busy (a finger dragging, a tool at work, something of the game
// still moving in). Each screen says what the next step is and when it is busy; the hand does the
// rest.
#pragma once
#include <functional>

#include "engine/Engine.hpp"

struct HintStep {
    bool any = false;        // false: nothing to show now
    engine::Vec2 from;       // where the fingertip presses (in the screen layer's space)
    engine::Vec2 to;         // where it leads to when `moves`
    bool moves = false;      // lead from `from` to `to`, or only press on `from`
    bool fromBelow = false;  // the hand comes from below, pointing up (for what sits at the top)
};

class Hint : public engine::Node {
public:
    using NextStep = std::function<HintStep()>;
    using Busy = std::function<bool()>;

    // Seconds without a touch (and not busy) before the hand shows.
    static constexpr float kQuietTime = 6.0f;
    // The fingertip stops this far above the top edge of what it points at, so it never covers it.
    static constexpr float kGap = 10.0f;

    // A hint for the screen layer `layer`, drawn over everything on it.
    static Hint* attach(engine::Node* layer, int z, NextStep next, Busy busy);

    // Any touch on the screen: hides the hand at once and counts the quiet time again. A screen
    // also calls it when something the player started ends (a tapped tool coming back).
    void touched();
    bool isShowing() const { return showing_; }
    // What the hand shows (only meaningful while it shows).
    const HintStep& step() const { return step_; }
    engine::Sprite* hand() const { return hand_; }

    // Where to press on a node so that the hand stays clear of it: just above the middle of its top
    // edge, in the space of `layer` (the node may sit anywhere below it).
    static engine::Vec2 above(const engine::Node* node, const engine::Node* layer);
    // The same below the middle of its bottom edge, for a hand that points up.
    static engine::Vec2 below(const engine::Node* node, const engine::Node* layer);

    void update(float dt) override;

private:
    void show(const HintStep& step);
    void hide();

    NextStep next_;
    Busy busy_;
    engine::Sprite* hand_ = nullptr;
    float quiet_ = 0;
    bool showing_ = false;
    HintStep step_;
};
