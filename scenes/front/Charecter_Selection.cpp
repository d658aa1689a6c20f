#include "scenes/front/Charecter_Selection.hpp"

#include "common/Helpers.hpp"
#include "common/SceneMusic.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"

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
    playSceneMusic("Charecter_Selection");
    // A new girl starts with a new look; only the dress, glasses and shoes stay chosen.
    resetLookForCharacterChoice();
    buildChoiceScreen(kCharacterFormat, nullptr, look::kGirls, kHomeButton, Charecter);

    if (isIphone5) setScaleY(0.85f);
    touchLogCount = 0;
    registerTouchesAfter(kTouchDelay);
    return true;
}

void Charecter_Selection::Redirect() { replace(makeLevelChoiceScene()); }
SceneFactory Charecter_Selection::nextScreen() const { return makeLevelChoiceScene; }

bool Charecter_Selection::onTouchBegan(Touch*, Event*) {
    return touchChoice(Charecter, whichCharecter, makeMainMenuScene);
}

void Charecter_Selection::onBackKey() {
    log("%s", kBackKeyLine);
    replace(makeMainMenuScene());
}
