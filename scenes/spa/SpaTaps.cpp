// Tap to use and the pointing hand. A child who cannot drag yet taps a tool: it goes over the face
// by itself, led point by point through the very move handler a drag feeds, so it lathers, rinses,
// dries and paints exactly as a finger would, and is put back when its work is done. After a quiet
// while the hand shows which tool to use next and where it goes.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/Hint.hpp"
#include "scenes/spa/SpaData.hpp"
#include "scenes/spa/SpaTapData.hpp"
#include "scenes/spa/SpaView.hpp"

using namespace engine;
using namespace spa;

namespace {

// The points a tapped tool's finger goes through, one a frame.
struct Path {
    std::vector<Vec2> points;
    Vec2 at;
    Vec2 firstPlace;  // where the first glide went: where the tool starts its work
    bool placed = false;

    void step(Vec2 p) {
        points.push_back(p);
        at = p;
    }
    // Straight to `to` in even steps.
    void glide(Vec2 to) {
        if (!placed) firstPlace = to;
        placed = true;
        int n = std::clamp(int(at.distance(to) / kTapGlideStep), kTapGlideMin, kTapGlideMax);
        Vec2 from = at;
        for (int i = 1; i <= n; ++i) step(from + (to - from) * (float(i) / float(n)));
    }
    // Small circles around `centre`.
    void rub(Vec2 centre, int moves) {
        for (int i = 0; i < moves; ++i) {
            float a = 6.2831853f * float(i % kTapRubPoints) / float(kTapRubPoints);
            step(centre + Vec2(std::cos(a), std::sin(a)) * kTapRubRadius);
        }
    }
};

bool hasRunningActions(const Node* n) { return n->getNumberOfRunningActions() > 0; }

}  // namespace

Vec2 SpaView::levelPlace(const Node* node) const {
    const Node* parent = node->getParent();
    Vec2 p = node->getPosition();
    return parent == this || !parent ? p : convertToNodeSpace(parent->convertToWorldSpace(p));
}

std::vector<Vec2> SpaView::tapPath(int tool) const { return buildTapPath(tool, touchPoint, nullptr); }

std::vector<Vec2> SpaView::buildTapPath(int tool, Vec2 from, Vec2* workPlace) const {
    Path path;
    path.at = from;
    Vec2 face = faceArea->getPosition();
    auto idle = [&] {  // nothing to do yet: a short turn over the face
        path.glide(face);
        path.rub(face, kTapIdleMoves);
    };
    auto wetDrops = [&] {
        std::vector<int> out;
        for (int i = 1; i <= kDropCount; ++i)
            if (drops[i]->getTag() == kDropWet && drops[i]->getScaleX() > 0) out.push_back(i);
        return out;
    };
    switch (tool) {
        case 1: {  // foam where the bubbles sit thickest, until one is full
            Vec2 at = bubbles[3]->getPosition() - kShampooCopy;
            path.glide(at);
            path.rub(at, kTapLatherMoves);
            break;
        }
        case 2: {  // sweep the spray over every bubble, round after round while there is foam
            bool foam = false;
            for (int i = 1; i <= kBubbleCount; ++i) foam = foam || bubbles[i]->getOpacity() >= kRinseMinOpacity;
            int rounds = foam ? kTapRinseRounds : 1;
            path.glide(bubbles[1]->getPosition() - kShowerRinse);
            for (int r = 0; r < rounds; ++r)
                for (int i = 1; i <= kBubbleCount; ++i)
                    path.step(bubbles[i]->getPosition() - kShowerRinse + Vec2(r % 2 ? 2.0f : -2.0f, 0));
            break;
        }
        case 5: {  // wash the painted mask off, once it is there
            if (!maskPainted || maskWashDone) {
                idle();
                break;
            }
            Vec2 at = mask->getPosition() - kShowerRinse;
            path.glide(at);
            path.rub(at, kTapWashMoves);
            break;
        }
        case 3:
        case 6: {  // wipe over every drop that is out, a few times over
            std::vector<int> out = wetDrops();
            if (out.empty()) idle();
            for (int pass = 0; pass < kTapTowelPasses && !out.empty(); ++pass)
                for (int i : out) path.glide(levelPlace(drops[i]));
            break;
        }
        case 4: {  // one short stroke ending on each mark the mask has not covered yet
            for (int m = 1; m < kMarkerCount; ++m) {
                if (maskMarkers[m]->getTag() != 0) continue;
                // The last stamp of a stroke lands 45 left of and 100 above where the finger came from.
                Vec2 p = maskMarkers[m]->getPosition() + Vec2(-kStampDx, -kStampDy);
                if (path.points.empty()) path.glide(p + Vec2(3, 0));
                path.step(p + Vec2(3, 0));
                path.step(p);
            }
            if (path.points.empty()) idle();
            break;
        }
        case 7:
        case 8: {  // onto the first eye that has no pad
            Sprite* free = eyePads[0]->getOpacity() == 0 ? eyePads[0] : eyePads[1];
            if (free->getOpacity() == 0)
                path.glide(levelPlace(free));
            else
                idle();
            break;
        }
        case 9:
            path.glide(face);
            path.rub(face, kTapSteamMoves);
            break;
        case 10:
            for (int i = 1; i <= kPimpleCount; ++i)
                if (pimples[i]->getScaleX() > 0) path.glide(levelPlace(pimples[i]) - kPimpleTip);
            if (path.points.empty()) idle();
            break;
        case 11: {  // one patch a tap, on the first eye still without one
            if (!patchLeft->isVisible())
                path.glide(levelPlace(darkCircleLeft) - kPatchCopy + Vec2(-kTapPatchSide, 0));
            else if (!patchRight->isVisible())
                path.glide(levelPlace(darkCircleRight) - kPatchCopy + Vec2(kTapPatchSide, 0));
            else
                idle();
            break;
        }
        case 13:
            for (int n = 1; n <= kBrowHairs; ++n)
                for (Sprite* h : {browHairsLeft[n], browHairsRight[n]})
                    if (h->getTag() == kHairOnFace) path.glide(levelPlace(h) - kPluckerTip);
            if (path.points.empty()) idle();
            break;
        case 14:
        case 15:
            path.glide(face - kWandCopy);
            path.rub(face - kWandCopy, kTapShineMoves);
            break;
        default: break;  // the tool that does nothing does nothing
    }
    // Where the work starts: the end of the first glide, up from the bar.
    if (workPlace) *workPlace = path.placed ? path.firstPlace : path.at;
    return path.points;
}

void SpaView::startTapWork() {
    tapTool = currentTool;
    tapSteps = tapPath(tapTool);
    tapNext = 0;
    tapTrail.assign(1, touchPoint);
    // Asked for before the first step, so that every later step comes before the timers the work
    // itself starts (the rubbing sound's pause), as a finger's moves come before them.
    schedule([this] { tapWorkStep(); }, 0, "tapWork");
    // The first step in the frame the finger lifts, where a drag's first move would come.
    tapWorkStep();
}

void SpaView::tapWorkStep() {
    // The tool's task may end on a step (or the eye pad put it back): then it is done.
    if (currentTool != tapTool || tapNext >= tapSteps.size()) {
        unschedule("tapWork");
        int tool = tapTool;
        tapTool = 0;
        tapSteps.clear();
        putToolBack();
        flyBack(tool);
        // The quiet while before the hand starts when the tool is back, as after a finger lifts.
        if (hint) hint->touched();
        return;
    }
    Vec2 p = tapSteps[tapNext++];
    Vec2 previous = tapTrail.back();
    tapTrail.push_back(p);
    moveTool(p, previous, nullptr, nullptr);
}

// The tool is back on the bar as soon as its work is done, as after a drag; a picture of it flies
// from where it worked back to its slot, so the child sees it go home. The picture is a passing
// effect: it leaves the screen when it lands.
void SpaView::flyBack(int tool) {
    if (returningTool) {
        returningTool->removeFromParent();
        returningTool = nullptr;
    }
    Sprite* copy = moveTools[tool];
    if (tool == 0 || copy->getPosition() == kFarA) return;  // it never left the bar
    char name[64];
    std::snprintf(name, sizeof name, kMoveToolPicture, tool);
    returningTool = Sprite::create(name);
    returningTool->setPosition(copy->getPosition());
    returningTool->setRotation(copy->getRotation());
    addChild(returningTool, kMoveToolZ);
    Sprite* slot = bottomTools[kTools[tool].slot];
    returningTool->runAction(Spawn::create(EaseSineOut::create(MoveTo::create(kTapFlyBack, slot->getPosition())),
                                           ScaleTo::create(kTapFlyBack, 0.6f), FadeTo::create(kTapFlyBack, 120)));
    unschedule("flyBack");
    scheduleOnce(
        [this] {
            if (returningTool) returningTool->removeFromParent();
            returningTool = nullptr;
        },
        kTapFlyBack, "flyBack");
}

// --- the hint -------------------------------------------------------------------------------------

// Whether using the tool now moves its task on.
bool SpaView::mayUse(int tool) const {
    if (bottomTools[kTools[tool].slot]->getOpacity() != kSlotActive) return false;
    bool dropsOut = false;
    for (int i = 1; i <= kDropCount; ++i)
        dropsOut = dropsOut || (drops[i]->getTag() == kDropWet && drops[i]->getScaleX() > 0);
    bool freePad = eyePads[0]->getOpacity() == 0 || eyePads[1]->getOpacity() == 0;
    switch (tool) {
        case 1: return !shampooDone;
        case 2: return shampooDone && !showerDone;
        case 3: return !towelDone && dropsArmed && dropsOut;
        case 4: return !maskDone;
        case 5: return maskPainted && !maskWashDone;
        case 6: return !secondTowelDone && dropsArmed && dropsOut;
        case 7: return !firstPadDone && freePad;
        case 8: return !secondPadDone && freePad;
        case 9: return !steamDone;
        case 10: return !pimplesDone;
        case 11: return !patchesDone;
        case 13: return !browsDone;
        case 14: return !shineDone;
        case 15: return !secondShineDone;
        default: return false;
    }
}

int SpaView::hintTool() const {
    for (int tool = 1; tool <= kToolCount; ++tool)
        if (mayUse(tool)) return tool;
    return 0;
}

HintStep SpaView::hintStep() const {
    if (tasksDone() == 14) return Hint::pressOn(nextButton, this, HintSide::Below);  // all done: the way on
    int tool = hintTool();
    if (tool == 0) return {};  // the last pad is still lying on its eye
    int slot = kTools[tool].slot;
    int page = pageOfSlot(slot);
    if (page != bottomPage)
        return Hint::pressOn(page > bottomPage ? bottomNextArrow : bottomPreviousArrow, this, HintSide::Above);
    HintStep step = Hint::pressOn(bottomTools[slot], this, HintSide::Above);
    // To where a finger would take it: the first place of its work.
    buildTapPath(tool, bottomTools[slot]->getPosition(), &step.to);
    step.moves = true;
    return step;
}

bool SpaView::hintBusy() const {
    if (activeTouch != -1 || tapTool != 0 || isScheduled("EnableTouch")) return true;
    if (!Director::instance().events().isEnabled()) return true;
    for (int n = 1; n <= kSlotCount; ++n)
        if (pageOfSlot(n) == bottomPage && hasRunningActions(bottomTools[n])) return true;
    return false;
}
