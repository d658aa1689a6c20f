// The start and end of a touch: the top buttons, paging the bar, picking a tool up and putting it
// back. What a tool does while it moves is in SpaWashing.cpp and SpaFaceCare.cpp.
#include "common/Hint.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/spa/SpaData.hpp"
#include "scenes/spa/SpaTapData.hpp"
#include "scenes/spa/SpaView.hpp"

using namespace engine;
using namespace spa;

bool SpaView::onTouchBegan(Touch* touch, Event*) {
    if (hint) hint->touched();
    // A tool at work by itself takes no other touch: a tap on it, or on the bar, does nothing more.
    // The top buttons still answer.
    if (tapTool != 0) {
        touchButtons();
        return false;
    }
    // One finger at a time: the tools share one currentTool and one looping sound.
    if (activeTouch != -1 && activeTouch != touch->getId()) return false;
    activeTouch = touch->getId();
    // A tap is a touch that lifts within kTapTime without having wandered off.
    pressPoint = touchPoint;
    pressMoved = false;
    unschedule("tapWindow");
    scheduleOnce([] {}, kTapTime, "tapWindow");
    touchButtons();
    touchPaging();
    pickTool();
    return true;
}

void SpaView::touchButtons() {
    auto press = [this](Sprite* button) {
        // The pulse takes 0.3 + 0.3 = 0.6 s, so it is over before RedirectView changes the scene
        // at 1.0 s.
        button->runAction(Sequence::create(ScaleTo::create(0.3, 0.7f), ScaleTo::create(0.3, 1.0f)));
        scheduleOnce([this] { RedirectView(); }, 1.0f, "RedirectView");
        playSound(kClickSound);
    };
    if (menuButton->getBoundingBox().containsPoint(touchPoint)) {
        prefetchScene(makeLevelChoiceScene);
        press(menuButton);
    } else if (nextButton->getBoundingBox().containsPoint(touchPoint)) {
        nextChosen = true;
        prefetchScene(makeMakeupScene);
        press(nextButton);
    }
}

bool SpaView::touchPaging() {
    // An arrow's opacity doubles as its enabled flag. changePage dims the arrow at either end,
    // which keeps bottomPage between 0 and kLastPage.
    if (bottomNextArrow->getBoundingBox().containsPoint(touchPoint) && bottomNextArrow->getOpacity() == kSlotActive) {
        changePage(+1);
        return true;
    }
    if (bottomPreviousArrow->getBoundingBox().containsPoint(touchPoint) &&
        bottomPreviousArrow->getOpacity() == kSlotActive) {
        changePage(-1);
        return true;
    }
    return false;
}

void SpaView::changePage(int step) {
    bottomPage += step;
    reset();
    playSound(kClickSound);
    HoldTouchOFF(kPageHoldOff);
    // The end of this touch may fall in the hold-off and never arrive: stop following it.
    activeTouch = -1;
    // Scale 0 collapses the boxes of the other pages' slots, so pickTool does not find them under
    // the finger. Opacity is left alone because it holds each slot's progress.
    for (int n = 1; n <= kSlotCount; ++n) {
        if (pageOfSlot(n) == bottomPage)
            bottomTools[n]->runAction(ScaleTo::create(kPageGrowTime, 1.0f));
        else
            bottomTools[n]->setScale(0);
    }
    bottomNextArrow->setOpacity(bottomPage == kLastPage ? kSlotDone : kSlotActive);
    bottomPreviousArrow->setOpacity(bottomPage == 0 ? kSlotDone : kSlotActive);
    runHintHops(bottomPage);
}

void SpaView::runHintHops(int page) {
    const PageHops& hops = kPageHops[page];
    // A jump by (0, 0) lands where it began, so the hop does not shift a slot from its place on
    // the bar.
    for (int h = 0; h < hops.count; ++h)
        bottomTools[hops.hops[h].slot]->runAction(Sequence::create(
            DelayTime::create(hops.hops[h].delay), JumpBy::create(kHopTime, Vec2(0, 0), kHopHeight, kHopJumps)));
}

void SpaView::pickTool() {
    for (int tool = 1; tool <= kToolCount; ++tool) {
        const ToolRow& row = kTools[tool];
        Sprite* slot = bottomTools[row.slot];
        // A tool answers a fingertip around its slot, and the shampoo its plate as well.
        bool touched = grownTo(slot->getBoundingBox(), kTouchSize).containsPoint(touchPoint) ||
                       (tool == kPlateTool &&
                        grownTo(bottomTools[kPlateSlot]->getBoundingBox(), kTouchSize).containsPoint(touchPoint));
        if (!touched || slot->getOpacity() != kSlotActive) continue;
        currentTool = tool;
        if (tool == 2) {
            moveTools[2]->setPosition(touchPoint);
            showerParticles->setPosition(touchPoint + kShowerPickWater);
            showerParticles->setRotation(kShowerPickRotation);
            showerParticles->resetSystem();
        }
        playSound(kClickSound);
        if (row.loopSound) {
            unsigned id = playSound(row.loopSound, true);
            (row.loop == Loop::Steam ? steamSoundId : loopSoundId) = id;
        }
        if (tool == 4) {
            for (int i = 1; i <= kDropCount; ++i) drops[i]->setOpacity(0);
            // A fresh snapshot only when the mask is not already lying on the face.
            if (mask->getOpacity() == 0) {
                mask->setOpacity(255);
                visit_method();
                maskWashDone = false;
            }
        }
        if (tool == 5) {
            moveTools[5]->setPosition(touchPoint + kMaskShowerPickCopy);
            showerParticles->setPosition(touchPoint + kShowerPickWater);
            showerParticles->resetSystem();
            showerParticles->setRotation(kShowerPickRotation);
        }
        return;
    }
}

void SpaView::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() != activeTouch) return;
    if (hint) hint->touched();
    activeTouch = -1;
    bool tapped = !pressMoved && isScheduled("tapWindow");
    unschedule("tapWindow");
    if (tapped && currentTool != 0) {
        startTapWork();
        return;
    }
    putToolBack();
}

void SpaView::putToolBack() {
    if (currentTool == 0) return;
    // Taken before currentTool is cleared; the lines below must go on using row, since
    // kTools[currentTool] would then be row 0.
    const ToolRow& row = kTools[currentTool];
    if (row.keptOnRelease) return;
    bottomTools[row.slot]->setVisible(true);
    moveTools[currentTool]->setVisible(false);
    currentTool = 0;
    if (row.blinkOnRelease) Eyeblink();
    switch (row.follower) {
        // The shower is only told to stop, and pickTool restarts it with resetSystem. Steam and
        // sparkles are hidden instead, and their move methods show them again.
        case Follower::Shower: showerParticles->stopSystem(); break;
        case Follower::Steam:
            steamParticles->setVisible(false);
            steamParticles->setPosition(kFarA);
            break;
        case Follower::Shine:
            shineParticles->setVisible(false);
            shineParticles->setPosition(kFarB);
            break;
        case Follower::SecondShine:
            secondShineParticles->setVisible(false);
            secondShineParticles->setPosition(kFarB);
            break;
        case Follower::None: break;
    }
    if (row.loop == Loop::Water) stopSound(loopSoundId);
    if (row.loop == Loop::Steam) stopSound(steamSoundId);
}

// Leaves activeTouch set, since the finger is still down; when it lifts, onTouchEnded clears it
// and putToolBack finds no tool to return.
void SpaView::endTouchNow(Touch* touch, Event* event) {
    putToolBack();
    log("bubble_pos[%d]=Vec2(%0.2f,%0.2f);", touchLogCount, double(touchPoint.x), double(touchPoint.y));
    ++touchLogCount;
}
