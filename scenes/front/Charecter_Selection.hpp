// Not built yet: shows nothing but a background.
#pragma once
#include "app/ScenePattern.hpp"

class Charecter_Selection : public GameLayer {
public:
    static engine::Scene* createScene();
    static Charecter_Selection* create();
    Charecter_Selection() : GameLayer("Charecter_Selection", PositionLog::Numbered, HoldOff::None) {}
    bool init() override;
};
