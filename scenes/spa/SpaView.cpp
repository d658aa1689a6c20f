#include "scenes/spa/SpaView.hpp"

using namespace engine;

Scene* SpaView::createScene() { return createGameScene<SpaView>(true); }
SpaView* SpaView::create() { return createGameLayer<SpaView>(); }

bool SpaView::init() {
    if (!GameLayer::init()) return false;
    auto* bg = Sprite::create("MS_bg.png");
    bg->setPosition(384, 512);
    addChild(bg);
    return true;
}
