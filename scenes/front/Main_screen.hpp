// The main menu.
#pragma once
#include "app/ScenePattern.hpp"

class Main_screen : public GameLayer {
public:
    static engine::Scene* createScene();
    static Main_screen* create();
    Main_screen() : GameLayer("Main_screen", PositionLog::NumberedBubble, HoldOff::None) {}
    bool init() override;
};
