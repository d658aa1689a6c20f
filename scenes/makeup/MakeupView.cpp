#include "scenes/makeup/MakeupView.hpp"

using namespace engine;

Scene* MakeupView::createScene() { return createGameScene<MakeupView>(true); }
MakeupView* MakeupView::create() { return createGameLayer<MakeupView>(); }

bool MakeupView::init() {
    if (!GameLayer::init()) return false;
    auto* bg = Sprite::create("MS_bg.png");
    bg->setPosition(384, 512);
    addChild(bg);
    return true;
}
