// The choice of an activity: spa, make-up or dress-up. Every visit puts the eyes, face and hair
// back to the girl's own; a touched activity is stored and, a second later, a full-screen ad
// shows and the activity begins. The back button returns to the character choice.
#pragma once
#include "scenes/front/ChoiceScreen.hpp"

class Level_screen : public ChoiceScreen {
public:
    static engine::Scene* createScene();
    static Level_screen* create();
    Level_screen() : ChoiceScreen("Level_screen") {}
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    // The full-screen ad, then the activity stored in whichLevel (any other number stays here).
    void Redirect() override;
    SceneFactory nextScreen() const override;

    engine::Sprite* Level[look::kActivities + 1] = {};  // 1 spa, 2 make-up, 3 dress-up
};
