// The grown-ups' gate: a card over the running screen that stands before anything that leaves the
// game (the store, the share opener, the grown-ups' corner). It asks, in words, for three digits
// ("Tap seven, two, five") over a pad of the digits 1 to 9 in shuffled places. A grown-up reads
// and taps; a small child who cannot read yet, who holds, slides or taps at random, gets nowhere.
// Every wrong answer brings a new ask and a new shuffle; the third closes the gate. The close
// button and the back key lead back to the game.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/CommonLook.hpp"
#include "engine/Engine.hpp"

// The gate's pictures and sounds.
using look::kGateCard;
using look::kGateClose;
using look::kGateDigitFormat;
using look::kGatePassSound;
using look::kGateShade;
using look::kGateShowSound;
// Wrong answers that close the gate.
inline constexpr int kGateTries = 3;
// A touch on a digit longer than this is a hold, not a tap: it counts for nothing.
inline constexpr float kGateTapSeconds = 0.8f;
// How long a wrong answer shows before the new ask.
inline constexpr float kGateWrongSeconds = 0.6f;
// The settings key that turns the gate off when it holds 0.
inline constexpr const char* kGateSettingKey = "parentGate";

// The gate as a layer over the running scene; scenes use the free functions below.
class ParentGate : public engine::Layer {
public:
    // A gate that runs `passed` once a grown-up has tapped the three digits asked.
    static ParentGate* create(std::function<void()> passed);
    bool init() override;
    const char* kind() const override { return "layer"; }
    std::string label() const override { return "ParentGate"; }

    // Takes the gate away without passing it.
    void close();

    engine::Sprite* shade = nullptr;
    engine::Sprite* card = nullptr;
    engine::Label* title = nullptr;
    engine::Label* question = nullptr;
    engine::Label* message = nullptr;
    engine::Sprite* closeButton = nullptr;
    std::array<engine::Sprite*, 10> digits{};  // by the digit they show, 1 to 9
    std::array<int, 3> ask{};                  // the digits asked, in order
    int entered = 0;                           // right digits tapped so far of this ask
    int wrongAnswers = 0;

private:
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    int digitAt(engine::Vec2 p) const;
    void newAsk();
    void tapped(int digit);
    void wrong(int digit);
    void pass();
    void leave();

    std::function<void()> passed_;
    int finger_ = -1, fingerDigit_ = 0;
    double fingerDownAt_ = 0;
    int closingFinger_ = -1;
    bool done_ = false;
    bool busy_ = false;  // showing a wrong answer
};

// Whether the gate stands at all (the host's flag and the "parentGate" setting).
bool parentGateEnabled();
// Shows the gate over the running screen; `passed` runs once a grown-up has passed it (at once when
// the gate is switched off). A gate already shown stays, with its first errand.
void askGrownUp(std::function<void()> passed);
// The gate shown over the running screen, or null.
ParentGate* shownParentGate();
// The back key: closes a shown gate; true if there was one (the screen then does nothing more).
bool closeParentGate();

// Every picture and sound the gate loads.
void appendParentGateAssetNames(std::vector<std::string>& out);
