#include "scenes/front/SplashScene.hpp"

#include "common/Helpers.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "platform/Bridge.hpp"
#include "scenes/front/FrontLayout.hpp"

using namespace engine;

namespace {
constexpr float kShowTime = 3.0f;
}

Scene* SplashScene::createScene() { return createGameScene<SplashScene>(true); }
SplashScene* SplashScene::create() { return createGameLayer<SplashScene>(); }

bool SplashScene::init() {
    if (!Layer::init()) return false;
    splash = Sprite::create(front::kSplashPicture);
    splash->setScale(1.0f);
    addChild(splash);
    splash->setPosition(384, 512);
    runAction(Sequence::create(DelayTime::create(kShowTime), CallFunc::create([this] { handOver(); })));
    // The menu's pictures decode during the three seconds from the second frame on: the first,
    // the splash coming on the screen, has the processor to itself.
    Director::instance().queueAfterRender(
        [] { Director::instance().runOnMainThread([] { prefetchScene(makeMainMenuScene); }); });
    if (isIphone5) setScaleY(0.85f);
    return true;
}

void SplashScene::handOver() {
    bridge().showBanner(0);
    replace(makeMainMenuScene());
    // The only place the music starts; at launch the switch is always on.
    Director::instance().audio().playBackgroundMusic(front::kMusic, true);
}
