/*
 * Builds the spa level and keeps the parts the tools share: the completion check, the ways out,
 * sounds, sparkle bursts and the closing step of a finished tool. init() lays out the picture,
 * buttons, face and bar, then starts a half-second timer. The tool handlers set done flags, and
 * the timer counts them to decide when to celebrate. On leaving, onExit() silences the loops whose
 * ids the tools left in loopSoundId and steamSoundId.
 */
#include "scenes/spa/SpaView.hpp"

#include "common/Helpers.hpp"
#include "common/Hint.hpp"
#include "common/SceneMusic.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/spa/SpaData.hpp"
#include "scenes/spa/SpaTapData.hpp"

using namespace engine;
using namespace spa;

Scene* SpaView::createScene() { return createGameScene<SpaView>(true); }
SpaView* SpaView::create() { return createGameLayer<SpaView>(); }

SpaView::SpaView() : GameLayer("SpaView", PositionLog::NumberedBubble, HoldOff::Dispatcher) {}

bool SpaView::init() {
    if (!GameLayer::init()) return false;
    playSceneMusic("SpaView");
    screenShift = 0;
    // Set before buildButtons() and buildBar(), which read it: the top buttons move up by this
    // much and the bar moves down.
    if (isIphone5) screenShift = kTallScreenShift;
    touchLogCount = 0;
    bottomPage = 0;
    rinseFade = 0;
    whichLevel = 1;

    background = Sprite::create(kBackgroundPicture);
    background->setPosition(kBackgroundPos);
    addChild(background);
    buildButtons();

    doneSparkle = ParticleSystem::create(kDoneSparkleFile);
    addChild(doneSparkle, kDoneSparkleZ);
    // Kept quiet until burst() places and restarts it, so one system serves many finished tasks.
    doneSparkle->stopSystem();
    secondDoneSparkle = ParticleSystem::create(kDoneSparkleFile);
    addChild(secondDoneSparkle, kDoneSparkleZ);
    secondDoneSparkle->stopSystem();

    charecter_setup();
    buildBar();

    for (int j = 0; j < 2; ++j) {
        eyePads[j] = Sprite::create(kEyePadPicture);
        eyePads[j]->setPosition(kEyePadPos[j]);
        addChild(eyePads[j], kEyePadZ);
        eyePads[j]->setOpacity(0);
    }

    hint = Hint::attach(
        this, kHintZ, [this] { return hintStep(); }, [this] { return hintBusy(); });

    schedule([this] { Phase_done(); }, 0.5f, "Phase_done");
    if (isIphone5) setScaleY(kTallScreenSqueeze);
    registerTouchesAfter(0);
    return true;
}

void SpaView::buildButtons() {
    nextButton = Sprite::create(kNextPicture);
    nextButton->setPosition(kNextButtonPos + Vec2(0, screenShift));
    keepRound(nextButton);
    addChild(nextButton, kButtonZ);
    menuButton = Sprite::create(kMenuPicture);
    menuButton->setPosition(kMenuButtonPos + Vec2(0, screenShift));
    keepRound(menuButton);
    addChild(menuButton, kButtonZ);

    // An invisible twin under the menu button carries the sparkle that circles it.
    auto* ring = Sprite::create(kMenuPicture);
    ring->setPosition(menuButton->getPosition());
    addChild(ring, kButtonSparkleZ);
    ring->setOpacity(0);
    addParticleCircle(ring, 0, 0);
}

void SpaView::buildBar() {
    Vec2 down(0, -screenShift);
    downPanel = Sprite::create(kDownPanelPicture);
    downPanel->setPosition(kDownPanelPos + down);
    addChild(downPanel, kBarZ);
    bottomNextArrow = Sprite::create(kArrowPicture);
    bottomNextArrow->setPosition(kNextArrowPos + down);
    addChild(bottomNextArrow, kBarZ);
    bottomPreviousArrow = Sprite::create(kArrowPicture);
    bottomPreviousArrow->setPosition(kPreviousArrowPos + down);
    bottomPreviousArrow->setFlippedX(true);
    // Page 0 has nothing before it. The opacity is also the lock: touchPaging() takes an arrow
    // only at kSlotActive, which keeps bottomPage from dropping below 0.
    bottomPreviousArrow->setOpacity(kSlotDone);
    addChild(bottomPreviousArrow, kBarZ);

    char name[64];
    for (int n = 1; n <= kSlotCount; ++n) {
        std::snprintf(name, sizeof name, kSlotPicture, n);
        bottomTools[n] = Sprite::create(name);
        bottomTools[n]->setPosition(kSlotPos[n] + down);
        addChild(bottomTools[n], kBarZ);
        // Slots 1 to 4 start at full size; the others wait at scale 0 until changePage() grows
        // those of the page it opens.
        if (n >= 5) bottomTools[n]->setScale(0);
    }
    runHintHops(0);
}

int SpaView::tasksDone() const {
    const bool flags[] = {shampooDone,     showerDone,   towelDone,     maskDone,       maskWashDone,
                          secondTowelDone, firstPadDone, secondPadDone, steamDone,      pimplesDone,
                          patchesDone,     browsDone,    shineDone,     secondShineDone};
    int n = 0;
    for (bool f : flags) n += f ? 1 : 0;
    return n;
}

void SpaView::Phase_done() {
    // The 14 must match the number of flags in tasksDone(). levelComplete lets this through once;
    // without it each tick would add another particle system and another endless pulse.
    if (tasksDone() != 14 || levelComplete) return;
    levelComplete = true;
    successParticles = ParticleSystem::create(kSuccessFile);
    Size win = Director::instance().getWinSize();
    // The middle of the top edge: a 1024 by 768 window gets (512, 768), a 768 by 1024 one gets
    // (384, 1024).
    successParticles->setPosition(win.width > win.height ? Vec2(512, 768) : Vec2(384, 1024));
    addChild(successParticles, kSuccessZ);
    nextButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.4, 0.9f), ScaleTo::create(0.4, 1.0f))));
}

// Like every scene change, the way out keeps the banner's squeeze (and shows no full-screen ad).
void SpaView::RedirectView() { replace(nextChosen ? makeMakeupScene() : makeLevelChoiceScene()); }

// Leaves at once for the level choice, whatever nextChosen says.
void SpaView::onBackKey() { replace(makeLevelChoiceScene()); }

// A shower, the steamer or a wand may still be running its loop when the player leaves.
void SpaView::onExit() {
    stopSound(loopSoundId);
    stopSound(steamSoundId);
    GameLayer::onExit();
}

unsigned SpaView::playSound(const char* file, bool loop) {
    return Director::instance().audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void SpaView::stopSound(unsigned id) {
    // An id of 0 means no loop was ever started, so onExit() can call this for both ids
    // regardless.
    if (id != 0) Director::instance().audio().stopEffect(id);
}

void SpaView::burst(ParticleSystem* sparkle, Vec2 at) {
    sparkle->setPosition(at);
    sparkle->resetSystem();
}

// The done opacity makes pickTool() pass over this slot from now on. With currentTool at 0,
// putToolBack() returns early when the finger lifts, so the caller must stop its own loop and
// water, as moveShower() does, and set its own done flag.
void SpaView::finishTool(int tool) {
    Sprite* slot = bottomTools[kTools[tool].slot];
    slot->setVisible(true);
    slot->setOpacity(kSlotDone);
    moveTools[tool]->setVisible(false);
    currentTool = 0;
}
