// The first screen of every launch: one picture for three seconds, then the main menu.
#pragma once
#include "core/ScenePattern.hpp"

class SplashScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashScene* create();
    SplashScene() { setName("SplashScene"); }
    bool init() override;

    engine::Sprite* splash = nullptr;

private:
    void handOver();
};
