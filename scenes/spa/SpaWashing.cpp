// The washing tools while they move: shampoo lathers the foam, the shower rinses it and brings the
// drops out, the towels dry them, the brush paints the mask and the mask shower washes it off.
#include <algorithm>
#include <cmath>

#include "common/Hint.hpp"
#include "scenes/spa/SpaData.hpp"
#include "scenes/spa/SpaTapData.hpp"
#include "scenes/spa/SpaView.hpp"

using namespace engine;
using namespace spa;

namespace {
// A tool at a mark: the mark catches it from a fingertip around.
bool reaches(Node* tool, Node* mark) { return catches(mark->getBoundingBox(), tool->getBoundingBox()); }
}  // namespace

void SpaView::onTouchMoved(Touch* touch, Event* event) {
    if (touch->getId() != activeTouch) return;
    if (hint) hint->touched();
    if (touchPoint.distance(pressPoint) > kTapSlop) pressMoved = true;
    Director& director = Director::instance();
    Vec2 previous = convertToNodeSpace(director.convertToGL(touch->getPreviousLocationInView()));
    moveTool(touchPoint, previous, touch, event);
}

void SpaView::moveTool(Vec2 current, Vec2 previous, Touch* touch, Event* event) {
    touchPoint = current;
    switch (currentTool) {
        case 1: moveShampoo(); break;
        case 2: moveShower(); break;
        case 3: moveTowel(3); break;
        case 4: moveMaskBrush(current, previous); break;
        case 5: moveMaskShower(); break;
        case 6: moveTowel(6); break;
        case 7: moveEyePad(7, touch, event); break;
        case 8: moveEyePad(8, touch, event); break;
        case 9: moveSteamer(); break;
        case 10: movePimpleRemover(); break;
        case 11: movePatches(); break;
        case 13: movePlucker(); break;
        case 14: moveWand(14); break;
        case 15: moveWand(15); break;
        default: break;  // nothing held, or the tool that does nothing
    }
}

void SpaView::rub(const char* file, float pause) {
    if (rubSoundBusy) return;
    playSound(file);
    rubSoundBusy = true;
    scheduleOnce([this] { sound_play(); }, pause, "sound_play");
}

void SpaView::sound_play() { rubSoundBusy = false; }

void SpaView::moveShampoo() {
    StopEyeBlink();
    bottomTools[2]->setVisible(false);
    moveTools[1]->setVisible(true);
    moveTools[1]->setPosition(touchPoint + kShampooCopy);
    rub(kShampooRub.file, kShampooRub.pause);
    for (int i = 1; i <= kBubbleCount; ++i) {
        if (!reaches(moveTools[1], bubbles[i]) || bubbles[i]->getOpacity() > kLatherCeiling) continue;
        bubbles[i]->setOpacity(uint8_t(latherLevels[i]));
        latherLevels[i] += kLatherStep;
        if (latherLevels[i] == kLatherFull && !shampooDone) {
            for (int b = 1; b <= kBubbleCount; ++b) bubbles[b]->setOpacity(255);
            finishTool(1);
            burst(doneSparkle, faceArea->getPosition());
            playSound(kDoneSound);
            Eyeblink();
            shampooDone = true;
        }
    }
}

void SpaView::moveShower() {
    bottomTools[3]->setVisible(false);
    moveTools[2]->setVisible(true);
    StopEyeBlink();
    moveTools[2]->setPosition(touchPoint + kShowerCopy);
    showerParticles->setPosition(touchPoint + kShowerWater);
    showerParticles->setRotation(kShowerWaterRotation);
    rinseArea->setPosition(touchPoint + kShowerRinse);
    for (int i = 1; i <= kBubbleCount; ++i) {
        if (!reaches(rinseArea, bubbles[i]) || bubbles[i]->getOpacity() < kRinseMinOpacity) continue;
        bubbles[i]->setOpacity(uint8_t(rinseFade & 0xff));
        --rinseFade;
        ++rinseHits;
    }
    // One move can rinse several bubbles, so the count may step over the goal.
    if (rinseHits < kRinseGoal) return;
    for (int i = 1; i <= kBubbleCount; ++i) bubbles[i]->setOpacity(0);
    rinseArea->setPosition(kFarC);
    showerParticles->stopSystem();
    showerParticles->setPosition(kFarB);
    finishTool(2);
    bringOutDrops();
    // The towel's slot lights up for the drops, unless the towel has done its task already.
    if (!towelDone) bottomTools[4]->setOpacity(kSlotActive);
    dirt->setOpacity(kDirtAfterShower);
    stopSound(loopSoundId);
    burst(doneSparkle, faceArea->getPosition());
    playSound(kDoneSound);
    Eyeblink();
    showerDone = true;
    dropsArmed = true;
}

// Both showers bring the drops out. Drops still wet from the last time count for one outing only,
// so they are owed to the towels and come out once more when the face is dry.
void SpaView::bringOutDrops() {
    for (int i = 1; i <= kDropCount; ++i) {
        if (drops[i]->getTag() == kDropWet && drops[i]->getScaleX() > 0) ++dropsOwed;
        drops[i]->setTag(kDropWet);
        drops[i]->setScale(kDropScale);
        drops[i]->setOpacity(255);
    }
}

void SpaView::dropDried() {
    if (dropsOwed == 0 || (towelDone && secondTowelDone)) return;
    for (int i = 1; i <= kDropCount; ++i)
        if (drops[i]->getTag() == kDropWet && drops[i]->getScaleX() > 0) return;  // still some to dry
    int n = std::min(dropsOwed, kDropCount);
    dropsOwed -= n;
    for (int i = 1; i <= n; ++i) {
        drops[i]->setTag(kDropWet);
        drops[i]->setScale(kDropScale);
        drops[i]->setOpacity(255);
    }
}

void SpaView::moveTowel(int tool) {
    int slot = kTools[tool].slot;
    int& dried = tool == 3 ? towelDrops : secondTowelDrops;
    bool& done = tool == 3 ? towelDone : secondTowelDone;
    bottomTools[slot]->setVisible(false);
    moveTools[tool]->setVisible(true);
    moveTools[tool]->setPosition(touchPoint);
    StopEyeBlink();
    towelArea->setPosition(touchPoint);
    rub(kTowelRub.file, kTowelRub.pause);
    for (int i = 1; i <= kDropCount && dried < kDropCount; ++i) {
        if (!reaches(towelArea, drops[i]) || drops[i]->getTag() != kDropWet || !dropsArmed) continue;
        drops[i]->setScale(0);
        ++dried;
        drops[i]->setTag(kDropDried);
    }
    // A towel stops at its fourteenth drop, leaving the rest for the other towel.
    if (dried < kDropCount) {
        dropDried();
        return;
    }
    finishTool(tool);
    burst(doneSparkle, faceArea->getPosition());
    playSound(kDoneSound);
    Eyeblink();
    done = true;
    dropDried();
}

void SpaView::moveMaskBrush(Vec2 current, Vec2 previous) {
    bottomTools[6]->setVisible(false);
    moveTools[4]->setVisible(true);
    moveTools[4]->setPosition(touchPoint + kBrushCopy);
    StopEyeBlink();
    rub(kMaskRub.file, kMaskRub.pause);
    Director& director = Director::instance();
    moveCurrentPoint = current;
    movePreviousPoint = previous;

    director.renderer().flush();
    maskCanvas->begin();
    float d = moveCurrentPoint.distance(movePreviousPoint);
    if (d > 1.0f) {
        int n = int(d);
        stamps.clear();
        for (int j = 0; j < n; ++j) {
            Sprite* stamp = Sprite::create(kBrushPicture);
            stamp->setBlendFunc(BlendFunc{gl::kDstColor, gl::kZero});
            stamps.emplace_back(stamp);
            lastStamp = stamp;
        }
        for (int j = 0; j < n; ++j) {
            float t = float(j) / d;
            Sprite* stamp = stamps[size_t(j)].get();
            stamp->setPosition(moveCurrentPoint.x + kStampDx + (movePreviousPoint.x - moveCurrentPoint.x) * t,
                               moveCurrentPoint.y + (movePreviousPoint.y - moveCurrentPoint.y) * t + kStampDy);
            stamp->setRotation(float(random31() % 360));
            maskCanvas->drawNode(stamp);
        }
    }
    maskCanvas->end();
    director.renderer().flush();

    for (int i = 1; i <= kMarkerCount; ++i) {
        if (lastStamp && reaches(lastStamp, maskMarkers[i]) && maskMarkers[i]->getTag() == 0) {
            maskMarkers[i]->setTag(1);
            ++markersHit;
        }
    }
    if (markersHit <= kMarkersGoal) return;
    // The first towel's slot keeps its state: dimming it here would leave the towel undone for good.
    finishTool(4);
    maskCanvas->clear(0, 0, 0, 0);
    burst(doneSparkle, mask->getPosition());
    playSound(kDoneSound);
    maskDone = true;
    maskPainted = true;
    maskFade = 255;
    // No blink here: the eyes stay shut until another tool opens them.
}

void SpaView::moveMaskShower() {
    bottomTools[7]->setVisible(false);
    moveTools[5]->setVisible(true);
    StopEyeBlink();
    moveTools[5]->setPosition(touchPoint + kShowerCopy);
    showerParticles->setPosition(touchPoint + kShowerWater);
    showerParticles->setRotation(kShowerWaterRotation);
    rinseArea->setPosition(touchPoint + kShowerRinse);
    if (reaches(rinseArea, mask) && !maskWashDone && maskPainted) {
        mask->setOpacity(uint8_t(maskFade & 0xff));
        --maskFade;
    }
    if (mask->getOpacity() != kMaskWashedOpacity) return;
    dirt->setOpacity(0);
    dirt->setVisible(false);
    bringOutDrops();
    if (!secondTowelDone) bottomTools[8]->setOpacity(kSlotActive);
    maskFade = 0;
    mask->setOpacity(0);
    dirt->setOpacity(0);
    finishTool(5);
    burst(doneSparkle, faceArea->getPosition());
    playSound(kDoneSound);
    showerParticles->stopSystem();
    showerParticles->setPosition(kFarB);
    stopSound(loopSoundId);
    Eyeblink();
    maskWashDone = true;
    dropsArmed = true;
}
