// The grown-ups' gate: a card over the running screen that stands before anything that leaves the
// game (the store, the share opener). A grown-up holds the moon button for three seconds while a
// ring fills around it; a small child who taps, or lets go early, gets nowhere. The close button
// and the back key lead back to the game.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/CommonLook.hpp"
#include "engine/Engine.hpp"

// The gate's pictures and sounds.
using look::kGateCard;
using look::kGateClose;
using look::kGateHold;
using look::kGatePassSound;
using look::kGateRingFormat;
using look::kGateRingSteps;
using look::kGateShade;
using look::kGateShowSound;
// How long a grown-up holds the button.
inline constexpr float kGateHoldSeconds = 3.0f;
// The settings key that turns the gate off when it holds 0.
inline constexpr const char* kGateSettingKey = "parentGate";

// The gate as a layer over the running scene; scenes use the free functions below.
class ParentGate : public engine::Layer {
public:
    // A gate that runs `passed` once a grown-up has held the button long enough.
    static ParentGate* create(std::function<void()> passed);
    bool init() override;
    void update(float dt) override;
    const char* kind() const override { return "layer"; }
    std::string label() const override { return "ParentGate"; }

    // Takes the gate away without passing it.
    void close();

    engine::Sprite* shade = nullptr;
    engine::Sprite* card = nullptr;
    engine::Sprite* holdButton = nullptr;
    engine::Sprite* ring = nullptr;
    engine::Sprite* closeButton = nullptr;
    float held = 0;  // seconds the button has been held in this press

private:
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void letGo();
    void pass();
    void showRing(int step);
    void leave();

    std::function<void()> passed_;
    int holdingFinger_ = -1;
    int closingFinger_ = -1;
    int ringStep_ = 0;
    bool done_ = false;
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
