// The face-care tools while they move: eye pads, the steamer, the pimple remover, the under-eye
// patches, the eyebrow plucker and the two shine wands.
#include "scenes/spa/SpaData.hpp"
#include "scenes/spa/SpaView.hpp"

using namespace engine;
using namespace spa;

namespace {
// A tool at a mark: the mark catches it from a fingertip around.
bool reaches(Node* tool, Node* mark) { return catches(mark->getBoundingBox(), tool->getBoundingBox()); }
}  // namespace

// A pad lies on the eye for 3 s, then stays faintly there (opacity 1) so it can never be laid again.
// The first pad's task is done when it is laid; the second pad's only when its 3 s are over.
void SpaView::moveEyePad(int tool, Touch* touch, Event* event) {
    int slot = kTools[tool].slot;
    moveTools[tool]->setPosition(touchPoint);
    moveTools[tool]->setVisible(true);
    bottomTools[slot]->setVisible(false);
    // The lids stay shut until something calls Eyeblink(), so every way out of the work has to end
    // in that call. Here the callbacks below make it once the pad has lain its time.
    StopEyeBlink();
    bool laid = false;
    for (int j = 0; j < 2; ++j) {
        Sprite* pad = eyePads[j];
        // Opacity is the pad's state: 0 means free, 255 lying on the eye, 1 used up. Only a free
        // pad can take the touch, and the finger itself is tested, not the tool's picture.
        if (pad->getOpacity() != 0 || !grownTo(pad->getBoundingBox(), kCatchSize).containsPoint(touchPoint)) continue;
        ++padsPlaced;
        bottomTools[slot]->setOpacity(kSlotPadUsed);
        pad->setOpacity(255);
        CallFunc* done = tool == 7 ? CallFunc::create([this] {
            Eyeblink();
            firstPadDone = true;
            scheduleOnce([this] { Eyeblink(); }, kSecondBlinkDelay, "Eyeblink");
        })
                                   : CallFunc::create([this] {
                                         Eyeblink();
                                         secondPadDone = true;
                                     });
        // The fade takes no time, so the pad drops from 255 to 1 in one step after the delay, and
        // only then does the callback run.
        pad->runAction(Sequence::create(DelayTime::create(kPadFade), FadeTo::create(0, 1), done));
        endTouchNow(touch, event);
        if (tool == 7) firstPadDone = true;
        laid = true;
    }
    // Without `laid`, a later move with the count already at 2 would start the closing effects
    // again.
    if (laid && padsPlaced == 2) layBothPads();
}

// The pads may still be running their own wait from moveEyePad. Both sequences end at opacity 1,
// so it does not matter which finishes last, and neither pad falls back to 0, which would make it
// free again.
void SpaView::layBothPads() {
    for (Sprite* pad : eyePads)
        pad->runAction(Sequence::create(DelayTime::create(kPadsBothFade), FadeTo::create(0, 1)));
    burst(doneSparkle, eyePads[0]->getPosition());
    burst(secondDoneSparkle, eyePads[1]->getPosition());
}

void SpaView::moveSteamer() {
    bottomTools[12]->setVisible(false);
    moveTools[9]->setVisible(true);
    moveTools[9]->setPosition(touchPoint);
    StopEyeBlink();
    steamParticles->setVisible(true);
    steamParticles->setPosition(touchPoint + kSteamWater);
    // Progress is counted in moves that touch the face, not in seconds: a finger held still adds
    // nothing. The count grows by at most one a move, so it cannot jump over the goal tested next.
    if (reaches(moveTools[9], faceArea)) ++steamHits;
    if (steamHits != kSteamGoal) return;
    finishTool(9);
    steamParticles->setVisible(false);
    steamParticles->setPosition(kFarA);
    stopSound(steamSoundId);
    burst(doneSparkle, faceArea->getPosition());
    playSound(kDoneSound);
    Eyeblink();
    steamDone = true;
}

void SpaView::movePimpleRemover() {
    bottomTools[13]->setVisible(false);
    moveTools[10]->setVisible(true);
    moveTools[10]->setPosition(touchPoint);
    moveTools[10]->setRotation(kPimpleRemoverRotation);
    StopEyeBlink();
    // The hidden box at the tool's tip does the catching, not the picture. A tapped tool's path
    // subtracts the same kPimpleTip, so that the tip lands on the pimple.
    pimpleArea->setPosition(touchPoint + kPimpleTip);
    for (int i = 1; i <= kPimpleCount; ++i) {
        if (!reaches(pimpleArea, pimples[i])) continue;
        // Scale 0 marks a pimple as gone; the check below, mayUse's tap path and the hint's route
        // rely on it. Moving it far off as well keeps the tip from catching it again.
        pimples[i]->setScale(0);
        pimples[i]->setPosition(kFarE);
        playSound(kSnipSound);
        bool allGone = true;
        for (int p = 1; p <= kPimpleCount; ++p) allGone = allGone && pimples[p]->getScaleX() == 0;
        if (!allGone) continue;
        finishTool(10);
        burst(doneSparkle, faceArea->getPosition());
        playSound(kDoneSound);
        Eyeblink();
        pimplesDone = true;
    }
}

// The patches stay on the bar while dragged; each placed patch ends the drag, so the player picks
// them up again for the other eye.
void SpaView::movePatches() {
    moveTools[11]->setVisible(true);
    moveTools[11]->setPosition(touchPoint + kPatchCopy);
    struct Side {
        Sprite* circle;
        Sprite* patch;
    } sides[] = {{darkCircleLeft, patchLeft}, {darkCircleRight, patchRight}};
    for (const Side& side : sides) {
        // A visible patch means that eye is served. The loop runs on after placing one, so a
        // picture touching both circles would fill both eyes in one move; a tap therefore aims 30
        // outward from the circle.
        if (!reaches(moveTools[11], side.circle) || side.patch->isVisible()) continue;
        side.patch->setVisible(true);
        // Clearing the current tool ends the drag, and also tells tapWorkStep that a tapped tool's
        // work is over.
        currentTool = 0;
        moveTools[11]->setVisible(false);
        ++patchesPlaced;
        playSound(kSnipSound);
        StopEyeBlink();
        if (patchesPlaced == kPatchesGoal) placePatchesDone();
    }
}

void SpaView::placePatchesDone() {
    // The tool that does nothing goes to the done state with the patches.
    for (int slot : {16, 15, 14}) bottomTools[slot]->setOpacity(kSlotDone);
    // FadeOut changes only the opacity. The patches remain visible as far as isVisible() goes, so
    // movePatches still counts both eyes as served.
    for (Sprite* s : {patchLeft, patchRight, darkCircleLeft, darkCircleRight})
        s->runAction(Sequence::create(DelayTime::create(kPatchFadeDelay), FadeOut::create(kPatchFadeTime)));
    burst(doneSparkle, darkCircleLeft->getPosition());
    burst(secondDoneSparkle, darkCircleRight->getPosition());
    playSound(kDoneSound);
    Eyeblink();
    patchesDone = true;
}

void SpaView::plucker_animation() {
    moveTools[13]->runAction(
        RepeatForever::create(Animate::create({kPluckerOpenPicture, kPluckerClosedPicture}, kPluckerFrameTime)));
    playSound(kSnipSound);
}

void SpaView::movePlucker() {
    bottomTools[17]->setVisible(false);
    moveTools[13]->setVisible(true);
    moveTools[13]->setPosition(touchPoint + kPluckerCopy);
    // Picture and hit box hang off the finger by different offsets, so moving one constant does
    // not move the other.
    pluckArea->setPosition(touchPoint + kPluckerTip);
    StopEyeBlink();
    for (int n = 1; n <= kBrowHairs; ++n) {
        for (Sprite* hairPiece : {browHairsLeft[n], browHairsRight[n]}) {
            // A plucked hair is still near the tip while it falls. The tag lets it count only
            // once, however many moves touch it on the way down.
            if (!reaches(pluckArea, hairPiece) || hairPiece->getTag() != kHairOnFace) continue;
            hairPiece->setTag(kHairPlucked);
            hairPiece->runAction(MoveBy::create(kHairFallTime, kHairFall));
            plucker_animation();
            // Both brows share this counter, and one move may pluck several hairs; only the one
            // that brings it to the goal finishes the task.
            if (++hairsPlucked != kHairsGoal) continue;
            finishTool(13);
            burst(doneSparkle, browMarkLeft->getPosition() + kBrowSparkle);
            burst(secondDoneSparkle, browMarkRight->getPosition() + kBrowSparkle);
            Eyeblink();
            browsDone = true;
            playSound(kDoneSound);
        }
    }
}

void SpaView::moveWand(int tool) {
    bool first = tool == 14;
    int slot = kTools[tool].slot;
    ParticleSystem* sparkles = first ? shineParticles : secondShineParticles;
    // A reference, so the increment below reaches the chosen wand's own counter and the two wands'
    // progress stays apart.
    int& hits = first ? shineHits : secondShineHits;
    bottomTools[slot]->setVisible(false);
    moveTools[tool]->setVisible(true);
    moveTools[tool]->setPosition(touchPoint + kWandCopy);
    sparkles->setVisible(true);
    sparkles->setPosition(touchPoint + (first ? kShineFollow : kSecondShineFollow));
    StopEyeBlink();
    // The wand's picture, already shifted by kWandCopy, must touch the face, so tap paths subtract
    // that offset from their target.
    if (reaches(moveTools[tool], faceArea)) {
        ++hits;
        log("countis %d", hits);
    }
    if (hits != kShineGoal) return;
    finishTool(tool);
    sparkles->setVisible(false);
    sparkles->setPosition(kFarB);
    stopSound(loopSoundId);
    burst(doneSparkle, faceArea->getPosition());
    playSound(kDoneSound);
    Eyeblink();
    (first ? shineDone : secondShineDone) = true;
}
