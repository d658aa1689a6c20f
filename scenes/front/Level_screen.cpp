#include "scenes/front/Level_screen.hpp"

using namespace engine;

Scene* Level_screen::createScene() { return createGameScene<Level_screen>(true); }
Level_screen* Level_screen::create() { return createGameLayer<Level_screen>(); }

bool Level_screen::init() {
    if (!GameLayer::init()) return false;
    auto* bg = Sprite::create("MS_bg.png");
    bg->setPosition(384, 512);
    addChild(bg);
    return true;
}
