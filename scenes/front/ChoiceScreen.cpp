/*
 * Lays out a screen of pictures to choose from and answers the touches on it. buildChoiceScreen
 * fills the caller's array from index 1 and sets `choices`; touchChoice loops to that same count,
 * so it must run after the build and be given the same array. A choice is written straight into
 * the caller's variable, and Redirect then makes the change of scene.
 */
#include "scenes/front/ChoiceScreen.hpp"

#include "common/Helpers.hpp"
#include "core/GameState.hpp"

using namespace engine;
using namespace front;

void ChoiceScreen::buildChoiceScreen(const char* pictureFormat, const char* wordsFormat, int count,
                                     const char* backFile, Sprite** pictures) {
    // The place and delay tables end at index kChoicePlaces, so a larger count would read past
    // them.
    choices = std::min(count, kChoicePlaces);
    screenShift = isIphone5 ? kChoiceShift : 0;
    bg = Sprite::create(kBackground);
    bg->setPosition(384, 512);
    addChild(bg);
    bgParticle = ParticleSystem::create(kBackgroundParticles);
    bgParticle->setPosition(kChoiceParticlesAt);
    addChild(bgParticle);
    title = Sprite::create(kChoiceTitle);
    title->setPosition(kChoiceTitleAt);
    addChild(title);
    letterPictures = holdLetterPictures();
    addLettering(title, kChoiceTitleKey, kChoiceTitleLettering);
    for (int n = 1; n <= choices; ++n) {
        pictures[n] = addChoicePicture(this, pictureFormat, n);
        if (wordsFormat) addLettering(pictures[n], numbered(wordsFormat, n), kActivityLettering[n]);
    }

    Vec2 backAt(kChoiceBackAt.x, kChoiceBackAt.y + screenShift);
    backBtn = Sprite::create(backFile);
    backBtn->setPosition(backAt);
    keepRound(backBtn);
    addChild(backBtn);
    ring = Sprite::create(kHomeButton);
    ring->setPosition(backAt);
    ring->setOpacity(0);
    addChild(ring);
    addParticleCircle(ring, 0, 0);
}

bool ChoiceScreen::touchChoice(Sprite** pictures, int& chosen, Scene* (*backTo)()) {
    // Tested before the pictures, so a touch where one flies over the button goes back and stores
    // nothing.
    if (backBtn->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        backBtn->runAction(pulseTo(kBackPulse));
        replace(backTo());
        return false;
    }
    // Pictures still flying in count where they are now; where two overlap, both answer and the
    // later one is stored. The change waits for the first touch's second and then goes with
    // whatever was touched last.
    for (int n = 1; n <= choices; ++n) {
        if (!pictures[n]->getBoundingBox().containsPoint(touchPoint)) continue;
        chosen = n;
        addTapSparkle(this, tapSparkle, pictures[n]->getPosition());
        pictures[n]->runAction(pulseTo(kChoicePulse));
        // Asked after `chosen` is stored, so a nextScreen that depends on the choice sees the new
        // one.
        prefetchScene(nextScreen());
        scheduleOnce([this] { Redirect(); }, 1.0f, "Redirect");
    }
    return true;
}
