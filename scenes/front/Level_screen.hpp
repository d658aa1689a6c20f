// The choice of an activity: spa, make-up or dress-up. Every visit puts the eyes, face and hair
// back to the girl's own; a touched activity is stored and, a second later, a full-screen ad
// shows and the activity begins. The back button returns to the character choice.
#pragma once
#include "app/ScenePattern.hpp"
#include "scenes/front/FrontLayout.hpp"

class Level_screen : public GameLayer {
public:
    static engine::Scene* createScene();
    static Level_screen* create();
    Level_screen() : GameLayer("Level_screen", PositionLog::Numbered, HoldOff::None) {}
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    // The full-screen ad, then the activity stored in whichLevel (any other number stays here).
    void Redirect();

    float screenShift = 0;
    engine::Sprite* bg = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* Level[front::kChoices + 1] = {};  // 1 spa, 2 make-up, 3 dress-up
    engine::Sprite* backBtn = nullptr;
    // Invisible home picture that carries the orbiting sparkle around the back button.
    engine::Sprite* ring = nullptr;
    engine::ParticleSystem* bgParticle = nullptr;
    // The newest tap sparkle (it stays in the scene while this points at it).
    engine::ParticleSystem* tapSparkle = nullptr;
};
