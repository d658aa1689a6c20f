// The choice of one of the three girls. Every visit starts the look over; a touched girl is
// stored and the level choice follows a second later. The back button returns to the menu.
#pragma once
#include "app/ScenePattern.hpp"
#include "scenes/front/FrontLayout.hpp"

class Charecter_Selection : public GameLayer {
public:
    static engine::Scene* createScene();
    static Charecter_Selection* create();
    Charecter_Selection() : GameLayer("Charecter_Selection", PositionLog::Numbered, HoldOff::None) {}
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    // On to the level choice.
    void Redirect();

    float screenShift = 0;
    engine::Sprite* bg = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* Charecter[front::kChoices + 1] = {};  // 1 to 3
    engine::Sprite* backBtn = nullptr;
    // Invisible copy of the home button that carries the orbiting sparkle.
    engine::Sprite* ring = nullptr;
    engine::ParticleSystem* bgParticle = nullptr;
    // The newest tap sparkle (it stays in the scene while this points at it).
    engine::ParticleSystem* tapSparkle = nullptr;
};
