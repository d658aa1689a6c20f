#include "scenes/front/Level_screen.hpp"

#include "common/Helpers.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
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
    touchLogCount = 0;
    // Each activity starts from the girl's own eyes, face and hair; the bag, dress, glasses and
    // shoes chosen in the dress-up stay.
    resetLookForLevelChoice();
    buildChoiceScreen(kActivityFormat, look::kActivities, kBackButton, Level);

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

bool Level_screen::onTouchBegan(Touch*, Event*) { return touchChoice(Level, whichLevel, makeCharacterChoiceScene); }

void Level_screen::onBackKey() { replace(makeCharacterChoiceScene()); }
