#include "scenes/front/Level_screen.hpp"

#include "common/Helpers.hpp"
#include "common/SceneMusic.hpp"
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
    playSceneMusic("Level_screen");
    touchLogCount = 0;
    // Each activity starts from the girl's own eyes, face and hair; the bag, dress, glasses and
    // shoes chosen in the dress-up stay.
    resetLookForLevelChoice();
    buildChoiceScreen(kActivityFormat, kActivityKeyFormat, look::kActivities, kBackButton, Level);

    if (isIphone5) setScaleY(0.85f);
    registerTouchesAfter(kTouchDelay);
    return true;
}

SceneFactory Level_screen::nextScreen() const {
    switch (whichLevel) {
        case 1: return makeSpaScene;
        case 2: return makeMakeupScene;
        case 3: return makeDressupScene;
        default: return nullptr;  // no such activity: stay here
    }
}

void Level_screen::Redirect() {
    bridge().showFullscreenAd();
    if (auto next = nextScreen()) replace(next());
}

bool Level_screen::onTouchBegan(Touch*, Event*) { return touchChoice(Level, whichLevel, makeCharacterChoiceScene); }

void Level_screen::onBackKey() { replace(makeCharacterChoiceScene()); }
