// Not built yet: shows nothing but a background.
#pragma once
#include "app/ScenePattern.hpp"

class Level_screen : public GameLayer {
public:
    static engine::Scene* createScene();
    static Level_screen* create();
    Level_screen() : GameLayer("Level_screen", PositionLog::Numbered, HoldOff::None) {}
    bool init() override;
};
