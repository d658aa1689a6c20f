#include "scenes/front/Charecter_Selection.hpp"

#include "app/GameState.hpp"
#include "app/SceneFactories.hpp"
#include "common/Helpers.hpp"

using namespace engine;
using namespace front;

namespace {
constexpr float kTouchDelay = 2.0f;
}

// This screen keeps the scene's centred anchor: a banner squeeze shrinks it towards the middle.
Scene* Charecter_Selection::createScene() { return createGameScene<Charecter_Selection>(false); }
Charecter_Selection* Charecter_Selection::create() { return createGameLayer<Charecter_Selection>(); }

bool Charecter_Selection::init() {
    if (!GameLayer::init()) return false;
    screenShift = isIphone5 ? kChoiceShift : 0;
    // A new girl starts with a new look; only the dress, glasses and shoes stay chosen.
    resetLookForCharacterChoice();

    bg = Sprite::create(kBackground);
    bg->setPosition(384, 512);
    addChild(bg);
    bgParticle = ParticleSystem::create(kBackgroundParticles);
    bgParticle->setPosition(kChoiceParticlesAt);
    addChild(bgParticle);
    title = Sprite::create(kChoiceTitle);
    title->setPosition(kChoiceTitleAt);
    addChild(title);
    for (int n = 1; n <= kChoices; ++n) Charecter[n] = addChoicePicture(this, kCharacterFormat, n);

    Vec2 backAt(kChoiceBackAt.x, kChoiceBackAt.y + screenShift);
    backBtn = Sprite::create(kHomeButton);
    backBtn->setPosition(backAt);
    addChild(backBtn);
    ring = Sprite::create(kHomeButton);
    ring->setPosition(backAt);
    ring->setOpacity(0);
    addChild(ring);
    addParticleCircle(ring, 0, 0);

    if (isIphone5) setScaleY(0.85f);
    touchLogCount = 0;
    registerTouchesAfter(kTouchDelay);
    return true;
}

void Charecter_Selection::Redirect() { replace(makeLevelChoiceScene()); }

bool Charecter_Selection::onTouchBegan(Touch*, Event*) {
    if (backBtn->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        backBtn->runAction(pulseTo(kBackPulse));
        replace(makeMainMenuScene());
        return false;
    }
    // Girls still flying in count where they are now; where two overlap, both answer and the
    // later one is stored.
    for (int n = 1; n <= kChoices; ++n) {
        if (!Charecter[n]->getBoundingBox().containsPoint(touchPoint)) continue;
        whichCharecter = n;
        addTapSparkle(this, tapSparkle, Charecter[n]->getPosition());
        Charecter[n]->runAction(pulseTo(kChoicePulse));
        scheduleOnce([this] { Redirect(); }, 1.0f, "Redirect");
    }
    return true;
}

void Charecter_Selection::onBackKey() {
    log("%s", kBackKeyLine);
    replace(makeMainMenuScene());
}
