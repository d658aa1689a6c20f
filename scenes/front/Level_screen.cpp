#include "scenes/front/Level_screen.hpp"

#include "app/GameState.hpp"
#include "app/SceneFactories.hpp"
#include "common/Helpers.hpp"
#include "platform/Bridge.hpp"

using namespace engine;
using namespace front;

namespace {
constexpr float kTouchDelay = 0.0f;  // listening from the next frame
}

Scene* Level_screen::createScene() { return createGameScene<Level_screen>(true); }
Level_screen* Level_screen::create() { return createGameLayer<Level_screen>(); }

bool Level_screen::init() {
    if (!GameLayer::init()) return false;
    screenShift = isIphone5 ? kChoiceShift : 0;
    touchLogCount = 0;
    // Each activity starts from the girl's own eyes, face and hair; the bag, dress, glasses and
    // shoes chosen in the dress-up stay.
    resetLookForLevelChoice();

    bg = Sprite::create(kBackground);
    bg->setPosition(384, 512);
    addChild(bg);
    bgParticle = ParticleSystem::create(kBackgroundParticles);
    bgParticle->setPosition(kChoiceParticlesAt);
    addChild(bgParticle);
    title = Sprite::create(kChoiceTitle);
    title->setPosition(kChoiceTitleAt);
    addChild(title);
    for (int n = 1; n <= kChoices; ++n) Level[n] = addChoicePicture(this, kActivityFormat, n);

    Vec2 backAt(kChoiceBackAt.x, kChoiceBackAt.y + screenShift);
    backBtn = Sprite::create(kBackButton);
    backBtn->setPosition(backAt);
    addChild(backBtn);
    ring = Sprite::create(kHomeButton);
    ring->setPosition(backAt);
    ring->setOpacity(0);
    addChild(ring);
    addParticleCircle(ring, 0, 0);

    if (isIphone5) setScaleY(0.85f);
    registerTouchesAfter(kTouchDelay);
    return true;
}

void Level_screen::Redirect() {
    bridge().showFullscreenAd();
    Scene* next = nullptr;
    switch (whichLevel) {
        case 1: next = makeSpaScene(); break;
        case 2: next = makeMakeupScene(); break;
        case 3: next = makeDressupScene(); break;
        default: break;  // no such activity: stay here
    }
    if (next) replace(next);
}

bool Level_screen::onTouchBegan(Touch*, Event*) {
    if (backBtn->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        backBtn->runAction(pulseTo(kBackPulse));
        replace(makeCharacterChoiceScene());
        return false;
    }
    // Pictures still flying in count where they are now; where two overlap, both answer and the
    // later one is stored. The routing waits for the first touch's second and then goes to
    // whatever was touched last.
    for (int n = 1; n <= kChoices; ++n) {
        if (!Level[n]->getBoundingBox().containsPoint(touchPoint)) continue;
        whichLevel = n;
        addTapSparkle(this, tapSparkle, Level[n]->getPosition());
        Level[n]->runAction(pulseTo(kChoicePulse));
        scheduleOnce([this] { Redirect(); }, 1.0f, "Redirect");
    }
    return true;
}

void Level_screen::onBackKey() { replace(makeCharacterChoiceScene()); }
