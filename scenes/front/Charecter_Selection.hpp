// The choice of one of the three girls. Every visit starts the look over; a touched girl is
// stored and the level choice follows a second later. The back button returns to the menu.
#pragma once
#include "scenes/front/ChoiceScreen.hpp"

class Charecter_Selection : public ChoiceScreen {
public:
    static engine::Scene* createScene();
    static Charecter_Selection* create();
    Charecter_Selection() : ChoiceScreen("Charecter_Selection") {}
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onBackKey() override;

    // On to the level choice.
    void Redirect() override;
    SceneFactory nextScreen() const override;

    engine::Sprite* Charecter[look::kGirls + 1] = {};  // girl 1 to kGirls
};
