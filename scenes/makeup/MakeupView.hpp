// Not built yet: shows nothing but a background.
#pragma once
#include "app/ScenePattern.hpp"

class MakeupView : public GameLayer {
public:
    static engine::Scene* createScene();
    static MakeupView* create();
    MakeupView() : GameLayer("MakeupView", PositionLog::NumberedBubble, HoldOff::Listeners) {}
    bool init() override;
};
