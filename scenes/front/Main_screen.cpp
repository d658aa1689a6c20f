#include "scenes/front/Main_screen.hpp"

using namespace engine;

Scene* Main_screen::createScene() { return createGameScene<Main_screen>(true); }
Main_screen* Main_screen::create() { return createGameLayer<Main_screen>(); }

bool Main_screen::init() {
    if (!GameLayer::init()) return false;
    auto* bg = Sprite::create("MS_bg.png");
    bg->setPosition(384, 512);
    addChild(bg);
    return true;
}
