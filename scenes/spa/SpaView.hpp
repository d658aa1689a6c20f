// Not built yet: shows nothing but a background.
#pragma once
#include "app/ScenePattern.hpp"

class SpaView : public GameLayer {
public:
    static engine::Scene* createScene();
    static SpaView* create();
    SpaView() : GameLayer("SpaView", PositionLog::NumberedBubble, HoldOff::Dispatcher) {}
    bool init() override;
};
