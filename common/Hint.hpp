// The wordless hint: after a while without a touch a pointing hand shows the next step, either
// pressing on one thing (a tool, an item, an arrow) or leading from a tool to where it is used,
// again and again. Any touch hides it at once and it comes back after the next quiet while. It
// never comes while the screen is busy (a finger dragging, a tool at work, something of the game
// still moving in). Each screen says what the next step is and when it is busy; the hand does the
// rest.
#pragma once
#include <functional>

#include "engine/Engine.hpp"

// Where the hand stands next to what it points at: above it pointing down (the bars), below it
// pointing up (the top buttons), left of it pointing right (the side panels' items at the right
// edge) or right of it pointing left (the dress-up buttons at the left edge).
enum class HintSide { Above, Below, Left, Right };

struct HintStep {
    bool any = false;                 // false: nothing to show now
    engine::Vec2 from;                // where the fingertip presses (in the screen layer's space)
    engine::Vec2 to;                  // where it leads to when `moves`
    bool moves = false;               // lead from `from` to `to`, or only press on `from`
    HintSide side = HintSide::Above;  // where the hand stands, at `from`
};

class Hint : public engine::Node {
public:
    using NextStep = std::function<HintStep()>;
    using Busy = std::function<bool()>;

    // Seconds without a touch (and not busy) before the hand shows.
    static constexpr float kQuietTime = 6.0f;
    // The fingertip stops this far from the edge of what it points at, so it never covers it.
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

    // A press on `node` from `side`: the fingertip just off the middle of that edge of the node's
    // box, in the space of `layer` (the node may sit anywhere below it), so the hand stays clear.
    static HintStep pressOn(const engine::Node* node, const engine::Node* layer, HintSide side);
    // Where a finger pressing as the hand shows lands: just inside the edge the hand points at.
    static engine::Vec2 pressedPoint(const HintStep& step);
    // The way from what is pointed at towards the hand.
    static engine::Vec2 outward(HintSide side);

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
