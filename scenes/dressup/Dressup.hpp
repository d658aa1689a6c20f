// Not built yet: shows nothing but a background.
#pragma once
#include "app/ScenePattern.hpp"

class Dressup : public GameLayer {
public:
    static engine::Scene* createScene();
    static Dressup* create();
    Dressup() : GameLayer("Dressup", PositionLog::Bare, HoldOff::None) {}
    bool init() override;
};
