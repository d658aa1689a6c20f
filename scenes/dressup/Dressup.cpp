#include "scenes/dressup/Dressup.hpp"

using namespace engine;

Scene* Dressup::createScene() { return createGameScene<Dressup>(false); }
Dressup* Dressup::create() { return createGameLayer<Dressup>(); }

bool Dressup::init() {
    if (!GameLayer::init()) return false;
    auto* bg = Sprite::create("MS_bg.png");
    bg->setPosition(384, 512);
    addChild(bg);
    return true;
}
