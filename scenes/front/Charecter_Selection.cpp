#include "scenes/front/Charecter_Selection.hpp"

using namespace engine;

Scene* Charecter_Selection::createScene() { return createGameScene<Charecter_Selection>(false); }
Charecter_Selection* Charecter_Selection::create() { return createGameLayer<Charecter_Selection>(); }

bool Charecter_Selection::init() {
    if (!GameLayer::init()) return false;
    auto* bg = Sprite::create("MS_bg.png");
    bg->setPosition(384, 512);
    addChild(bg);
    return true;
}
