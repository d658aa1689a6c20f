// The spa's tools as a player drags them over the face: goals, orders between tasks, the brush.
#include "tests/spa/SpaPlayer.hpp"

using namespace engine;
using namespace spa;

namespace {
// One row of the completion table: how to reach a task's starting state, how to do the task, and
// what the screen must show afterwards. The expectations shared by the rows live in
// SpaCompletion::run, so a row carries just what differs.
struct Completion {
    const char* name;
    int tool;
    // May be empty for a task that can start on a fresh face; run tests it before calling, since
    // calling an empty std::function throws.
    std::function<void(SpaTest&)> before;  // the tasks it needs first
    std::function<int(SpaTest&)> work;     // moves made until the flag went up (-1: not counted)
    int moves;                             // expected moves, or -1
    bool SpaView::*flag;
    bool blinks;  // whether the eyes open again at the task's end
    // A plain function pointer rather than a position, because the position is read from the view
    // after the work is done. Null skips both sparkle checks, as for the plucker.
    Vec2 (*sparkleAt)(SpaView*);
};

class SpaCompletion : public SpaTest {
public:
    // Works on the screen that spa points at, so the caller must have shown a fresh scene and set
    // spa first. The prerequisites run, then the work, and the checks look at the state left
    // behind with no extra frames in between.
    void run(const Completion& c) {
        if (c.before) c.before(*this);
        // Counted after the prerequisites, because they are tasks too and play the same sound when
        // they finish. The check for one more sound then covers this task alone.
        int doneSounds = game.audio().count(kDoneSound);
        int moves = c.work(*this);
        EXPECT_TRUE(spa->*c.flag) << c.name;
        if (c.moves >= 0) {
            EXPECT_EQ(moves, c.moves) << c.name;
        }
        // Tool numbers and slot numbers differ (tool 12 sits in slot 15, for instance), so the
        // slot must come from kTools. moveTools is indexed by the tool number, bottomTools by the
        // slot.
        int slot = kTools[c.tool].slot;
        EXPECT_EQ(spa->bottomTools[slot]->getOpacity(), kSlotDone) << c.name;
        EXPECT_TRUE(spa->bottomTools[slot]->isVisible()) << c.name;
        EXPECT_FALSE(spa->moveTools[c.tool]->isVisible()) << c.name;
        EXPECT_EQ(spa->currentTool, 0) << c.name;
        EXPECT_EQ(game.audio().count(kDoneSound), doneSounds + 1) << c.name;
        if (c.sparkleAt) {
            EXPECT_TRUE(spa->doneSparkle->isActive()) << c.name;
            EXPECT_EQ(spa->doneSparkle->getPosition(), c.sparkleAt(spa)) << c.name;
        }
        // The two states are asked for by different helpers, so a task that leaves the eyes shut
        // is checked for shut eyes, not merely for the absence of blinking.
        EXPECT_EQ(c.blinks ? eyesBlinking() : eyesShut(), true) << c.name;
    }
};

Vec2 faceMiddle(SpaView* s) { return s->faceArea->getPosition(); }
Vec2 maskMiddle(SpaView* s) { return s->mask->getPosition(); }
}  // namespace

// Each task ends on the move that brings its counter to the goal, with its slot dimmed, a sparkle,
// the done sound and (for every tool but the mask brush) the eyes opening again.
TEST_F(SpaCompletion, EveryTaskEndsOnItsGoal) {
    // These three build up the states that later tasks start from. Each one repeats the whole
    // chain from a bare face, because every case begins on a new scene and inherits nothing from
    // the row before.
    auto shampoo = [](SpaTest& t) { t.lather(); };
    auto showered = [](SpaTest& t) {
        t.lather();
        t.rinse();
    };
    auto masked = [](SpaTest& t) { t.paintMask(); };
    auto washed = [](SpaTest& t) {
        t.paintMask();
        t.washMask();
    };
    // Where the move count matters, the work returns it and the row gives the exact number. The
    // other rows return -1 and expect -1, which makes run skip the comparison.
    const Completion cases[] = {
        {"shampoo", 1, nullptr, [](SpaTest& t) { return t.lather(); }, 85, &SpaView::shampooDone, true, faceMiddle},
        {"shower", 2, shampoo,
         [](SpaTest& t) {
             t.rinse();
             return -1;
         },
         -1, &SpaView::showerDone, true, faceMiddle},
        {"towel", 3, showered,
         [](SpaTest& t) {
             t.dry(3);
             return -1;
         },
         -1, &SpaView::towelDone, true, faceMiddle},
        {"mask brush", 4, nullptr,
         [](SpaTest& t) {
             t.paintMask();
             return -1;
         },
         -1, &SpaView::maskDone, false, maskMiddle},
        {"mask shower", 5, masked, [](SpaTest& t) { return t.washMask(); }, 216, &SpaView::maskWashDone, true,
         faceMiddle},
        {"second towel", 6, washed,
         [](SpaTest& t) {
             t.dry(6);
             return -1;
         },
         -1, &SpaView::secondTowelDone, true, faceMiddle},
        {"steamer", 9, nullptr, [](SpaTest& t) { return t.steam(); }, 150, &SpaView::steamDone, true, faceMiddle},
        {"pimples", 10, nullptr,
         [](SpaTest& t) {
             t.removePimples();
             return -1;
         },
         -1, &SpaView::pimplesDone, true, faceMiddle},
        {"plucker", 13, nullptr,
         [](SpaTest& t) {
             t.pluck();
             return -1;
         },
         -1, &SpaView::browsDone, true, nullptr},
        {"shine wand", 14, nullptr, [](SpaTest& t) { return t.shine(14); }, 80, &SpaView::shineDone, true, faceMiddle},
        {"second wand", 15, nullptr, [](SpaTest& t) { return t.shine(15); }, 80, &SpaView::secondShineDone, true,
         faceMiddle},
    };
    for (const Completion& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh visit for each case.
        game.show(makeSpaScene());
        game.frame();
        // Fetched again for each case: show has replaced the scene, so the pointer from the
        // previous round belongs to a screen that no longer runs.
        spa = game.screen<SpaView>();
        run(c);
    }
}

TEST_F(SpaTest, EightyFourLatherMovesLeaveTheBubbleShortAndTheEightyFifthFillsAllFoam) {
    pick(1);
    // A touch point that puts the shampoo over bubble 3. The moves below rock one unit to either
    // side of it, so each is a real change of place while the shampoo stays on the same bubble.
    Vec2 p = touchForShampooOver(3);
    for (int i = 0; i < 84; ++i) moveTo(p + Vec2(i % 2 ? 1.f : -1.f, 0));
    // Still short of 255 after 84 moves, so the full foam checked below comes from the finish,
    // which fills even bubble 15 that the shampoo did not touch.
    EXPECT_EQ(spa->bubbles[3]->getOpacity(), 249);
    EXPECT_FALSE(spa->shampooDone);
    EXPECT_EQ(spa->bubbles[15]->getOpacity(), 0) << "a bubble far from the shampoo";
    moveTo(p);
    EXPECT_TRUE(spa->shampooDone);
    for (int i = 1; i <= kBubbleCount; ++i) EXPECT_EQ(spa->bubbles[i]->getOpacity(), 255) << i;
    release();
    game.tap(spa->bottomTools[2]);
    EXPECT_EQ(spa->currentTool, 0) << "a finished slot cannot be picked";
}

// Each spot gets 84 moves, 168 in all. A single shared counter would have passed 85 long before
// the loop ended, so the flag staying down shows that the counts are separate; one more move on
// the top spot is its 85th and finishes the task.
TEST_F(SpaTest, LatherCountsPerBubbleNotInTotal) {
    pick(1);
    Vec2 top = touchForShampooOver(3), chin = touchForShampooOver(15);
    for (int i = 0; i < 84; ++i) {
        moveTo(top);
        moveTo(chin);
    }
    EXPECT_FALSE(spa->shampooDone);
    moveTo(top);
    EXPECT_TRUE(spa->shampooDone);
}

TEST_F(SpaTest, ShowerRinsesOnlyFoamAndBringsOutTheDrops) {
    // Before the shampoo there is nothing to rinse.
    rinse(2);
    EXPECT_EQ(spa->rinseHits, 0);
    EXPECT_FALSE(spa->dropsArmed);
    lather();
    pick(2);
    // The rinse works at an offset from the finger, so the offset is taken off the bubble's
    // position to make the rinse land on bubble 10.
    moveTo(at(spa->bubbles[10]) - kShowerRinse);
    // The first rinsed bubble vanishes, the next ones jump to 255, 254 ...
    int rinsed = spa->rinseHits, vanished = 0, at254 = 0;
    for (int i = 1; i <= kBubbleCount; ++i) {
        vanished += spa->bubbles[i]->getOpacity() == 0;
        at254 += spa->bubbles[i]->getOpacity() == 254;
    }
    // With fewer than three hits no bubble would reach 254 and the checks below would fail for the
    // wrong reason. Bubbles at 255 are not counted, because foam that was not rinsed has that
    // opacity too.
    ASSERT_GE(rinsed, 3);
    EXPECT_EQ(vanished, 1);
    EXPECT_EQ(at254, 1);
    // The fade drops by one per rinsed bubble and wraps when used as an opacity: three hits give
    // 0, then -1 as 255, then -2 as 254, and leave the fade at -3.
    EXPECT_EQ(spa->rinseFade, -rinsed);
    release();
    rinse();
    EXPECT_TRUE(spa->showerDone);
    EXPECT_GE(spa->rinseHits, kRinseGoal);
    for (int i = 1; i <= kBubbleCount; ++i) EXPECT_EQ(spa->bubbles[i]->getOpacity(), 0);
    for (int i = 1; i <= kDropCount; ++i) {
        EXPECT_FLOAT_EQ(spa->drops[i]->getScaleX(), kDropScale);
        EXPECT_EQ(spa->drops[i]->getTag(), kDropWet);
    }
    EXPECT_EQ(spa->dirt->getOpacity(), kDirtAfterShower);
    EXPECT_TRUE(lastEffect("spa_shower.mp3")->stopped);
    EXPECT_EQ(spa->showerParticles->getPosition(), kFarB);
}

// The shower rinses several bubbles a move, so its count can step from 229 over 230.
TEST_F(SpaTest, ShowerEndsWhenItsCountStepsOverTheGoal) {
    lather();
    // The bubble whose rinse reaches the most bubbles at once.
    int best = 0, most = 0;
    for (int i = 1; i <= kBubbleCount; ++i) {
        // The rinse area itself serves as the ruler: it is laid on each bubble in turn and the
        // bubbles whose boxes meet it are counted, the one beneath it included. On a tie the first
        // bubble found is kept.
        spa->rinseArea->setPosition(spa->bubbles[i]->getPosition());
        int n = 0;
        for (int j = 1; j <= kBubbleCount; ++j)
            n += spa->bubbles[j]->getBoundingBox().intersectsRect(spa->rinseArea->getBoundingBox());
        if (n > most) most = n, best = i;
    }
    // A spot with one bubble would take the count from one below the goal exactly onto it, and the
    // step over the goal would not be tested.
    ASSERT_GE(most, 2) << "the foam has no spot where one move rinses two bubbles";
    // Set by hand to one short of the goal, so a move that rinses two bubbles takes 229 to 231. An
    // end condition that compared for equality would miss it.
    spa->rinseHits = kRinseGoal - 1;
    pick(2);
    moveTo(at(spa->bubbles[best]) - kShowerRinse);
    EXPECT_GT(spa->rinseHits, kRinseGoal) << "one move stepped over the goal";
    EXPECT_TRUE(spa->showerDone);
    release();
}

TEST_F(SpaTest, TowelsDryOnlyDropsAShowerBroughtOut) {
    // The drops sit on the face unseen; a towel wiped over them does nothing.
    for (int tool : {3, 6}) dry(tool);
    EXPECT_EQ(spa->towelDrops + spa->secondTowelDrops, 0);
    lather();
    rinse();
    // A wipe may dry a few drops at once (each catches the towel a fingertip around); the task is
    // done exactly when the last of the fourteen is dry.
    pick(3);
    for (int pass = 0; pass < 3 && !spa->towelDone; ++pass)
        for (int i = 1; i <= kDropCount; ++i) {
            if (spa->drops[i]->getScaleX() > 0) moveTo(at(spa->drops[i]));
            EXPECT_EQ(spa->towelDone, spa->towelDrops == kDropCount) << "after drop " << i;
        }
    release();
    EXPECT_EQ(spa->towelDrops, kDropCount);
    EXPECT_TRUE(spa->towelDone);
}

TEST_F(SpaTest, MaskShowerWorksOnlyOnAPaintedMaskAndFadesFromWhereItStopped) {
    pick(5);
    // The stop condition is never met, so the shower is rubbed for the full 20 moves over a face
    // without a mask, and neither the fade nor the opacity may change.
    rubAt(
        maskShowerTouch(), [] { return false; }, 20);
    release();
    EXPECT_EQ(spa->maskFade, 0);
    EXPECT_EQ(spa->mask->getOpacity(), 0);
    paintMask();
    ASSERT_TRUE(spa->maskDone);
    pick(5);
    // Stops halfway through the fade. The limit of 300 keeps the test from rubbing endlessly if
    // the opacity never reaches 100.
    rubAt(
        maskShowerTouch(), [&] { return spa->mask->getOpacity() == 100; }, 300);
    release();
    pick(5);
    moveTo(maskShowerTouch());
    // One move after picking the shower up again gives 99: the fade carries on from 100. A fade
    // that restarted on pick-up would show a value near 255 here.
    EXPECT_EQ(spa->mask->getOpacity(), 99);
    release();
    washMask();
    EXPECT_TRUE(spa->maskWashDone);
    EXPECT_EQ(spa->mask->getOpacity(), 0);
    EXPECT_FALSE(spa->dirt->isVisible());
    for (int i = 1; i <= kDropCount; ++i) EXPECT_FLOAT_EQ(spa->drops[i]->getScaleX(), kDropScale);
    EXPECT_EQ(spa->bottomTools[8]->getOpacity(), kSlotActive);
}

TEST_F(SpaTest, MaskBrushStampsOncePerUnitAndFinishesOnTheThirtySecondMarker) {
    pick(4);
    EXPECT_EQ(spa->mask->getOpacity(), 255) << "the mask lies under the snapshot from the pick-up";
    Vec2 p(700, 300);  // the stamps land at (655, 400), away from every marker
    moveTo(p);
    // The first move only gives the stroke its starting point; this one is 10 units long and lays
    // the 10 stamps counted below.
    moveTo(p + Vec2(10, 0));
    EXPECT_EQ(spa->stamps.size(), 10u);
    for (const auto& s : spa->stamps) {
        // Destination colour times source, plus nothing: each stamp multiplies what is already in
        // the canvas instead of covering it.
        EXPECT_EQ(s->getBlendFunc(), (BlendFunc{gl::kDstColor, gl::kZero}));
        EXPECT_EQ(s->getParent(), nullptr) << "stamps are only drawn into the canvas";
    }
    Sprite* last = spa->lastStamp;
    EXPECT_EQ(last, spa->stamps.back().get());
    // Just 0.9 units on from the last stamped point, so it rounds down to no stamps and lastStamp
    // must still point at the tenth.
    moveTo(p + Vec2(10.9f, 0));
    EXPECT_EQ(spa->stamps.size(), 10u) << "a move of under one unit draws nothing";
    EXPECT_EQ(spa->lastStamp, last);
    EXPECT_EQ(spa->markersHit, 0);

    for (int m = 1; m <= 32; ++m) {
        int before = spa->markersHit;
        // A stroke towards one marker can cross others on its way, so some are already tagged when
        // their turn comes and are skipped.
        if (spa->maskMarkers[m]->getTag() == 1) continue;
        paintMarker(m);
        EXPECT_EQ(spa->maskMarkers[m]->getTag(), 1) << m;
        EXPECT_EQ(spa->maskDone, spa->markersHit > 31) << m;
        // The count before the stroke must have been 31 or less, or the flag came up a stroke
        // late. The loop ends here because the finished brush has been put back and can paint no
        // more.
        if (spa->maskDone) {
            EXPECT_LE(before, 31);
            break;
        }
    }
    EXPECT_TRUE(spa->maskDone);
    EXPECT_TRUE(spa->maskPainted);
    EXPECT_EQ(spa->maskFade, 255);
    EXPECT_EQ(spa->maskMarkers[33]->getTag(), 0) << "the marker at the origin is never reached";
    release();
    EXPECT_TRUE(eyesShut()) << "the finished brush is already put back; nothing opens the eyes";
}

// The mask brush leaves the first towel's slot as it is, so the towel can still be finished.
TEST_F(SpaTest, MaskBrushDoesNotTakeTheFirstTowelAway) {
    lather();
    rinse();
    paintMask();
    EXPECT_EQ(spa->bottomTools[4]->getOpacity(), kSlotActive);
    dry(3);
    EXPECT_TRUE(spa->towelDone);
}

// A towel that has done its task keeps its slot dimmed when the next drops come out, whichever
// towel dried the first ones: the other towel dries them.
TEST_F(SpaTest, AFinishedTowelStaysDimmedWhenTheNextDropsComeOut) {
    struct Case {
        const char* order;
        // Whole tasks in playing order, run one after another on the same screen; the order is
        // what the two cases vary.
        std::vector<std::function<void(SpaTest&)>> steps;
        int finishedTool, otherTool;
    };
    auto shower = [](SpaTest& t) {
        t.lather();
        t.rinse();
    };
    auto mask = [](SpaTest& t) {
        t.paintMask();
        t.washMask();
    };
    // Builds a step for the given tool instead of drying at once, and hides the fixture's own dry
    // within this test. That is why the call near the end has two pairs of brackets: the first
    // makes the step, the second runs it.
    auto dry = [](int tool) { return [tool](SpaTest& t) { t.dry(tool); }; };
    const Case cases[] = {
        {"second towel first, then the mask shower", {shower, dry(6), mask}, 6, 3},
        {"first towel after the mask shower, then the shower", {mask, dry(3), shower}, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        game.show(makeSpaScene());
        game.frame();
        spa = game.screen<SpaView>();
        for (const auto& step : c.steps) step(*this);
        Sprite* slot = spa->bottomTools[kTools[c.finishedTool].slot];
        EXPECT_EQ(slot->getOpacity(), kSlotDone);
        // A real touch on the dimmed slot, which must leave no tool in hand. The other towel then
        // has to finish the task without lighting this slot again.
        pick(c.finishedTool);
        EXPECT_EQ(spa->currentTool, 0) << "a dimmed slot cannot be picked";
        release();
        dry(c.otherTool)(*this);
        EXPECT_TRUE(spa->towelDone && spa->secondTowelDone);
        EXPECT_EQ(slot->getOpacity(), kSlotDone);
    }
}

// Drops still wet when the mask shower brings the drops out again are owed to the towels: they
// come out once more when the face is dry, so both towels can still dry their fourteen.
TEST_F(SpaTest, BothTowelsFinishWhenTheFirstLeftDropsBeforeTheMaskShower) {
    lather();
    rinse();
    dry(3, 5);
    paintMask();
    washMask();
    // The first towel dried 5 of 14, so 9 are owed. The second towel takes the full 14 of the new
    // drops, then the 9 come out again and bring the first towel from 5 to 14.
    EXPECT_EQ(spa->dropsOwed, 9);
    dry(6);
    EXPECT_TRUE(spa->secondTowelDone);
    EXPECT_EQ(spa->secondTowelDrops, kDropCount) << "a towel stops at its fourteenth drop";
    dry(3);
    EXPECT_TRUE(spa->towelDone);
    EXPECT_EQ(spa->towelDrops, kDropCount);
    EXPECT_EQ(spa->dropsOwed, 0);
}

TEST_F(SpaTest, EyePadsFirstDoneAtOnceSecondThreeSecondsLater) {
    layPad(7, 0);
    EXPECT_TRUE(spa->firstPadDone);
    EXPECT_EQ(spa->eyePads[0]->getOpacity(), 255);
    EXPECT_EQ(spa->bottomTools[10]->getOpacity(), kSlotPadUsed);
    EXPECT_TRUE(eyesShut()) << "the pad's own call-back opens the eyes";
    // The pad tool dragged over the laid pad does nothing; the other eye still takes one.
    pick(8);
    moveTo(at(spa->eyePads[0]));
    EXPECT_EQ(spa->padsPlaced, 1);
    EXPECT_EQ(spa->currentTool, 8);
    moveTo(at(spa->eyePads[1]));
    EXPECT_EQ(spa->padsPlaced, 2);
    EXPECT_EQ(spa->currentTool, 0) << "laying a pad puts the tool back at once";
    release();
    EXPECT_TRUE(spa->doneSparkle->isActive());
    EXPECT_TRUE(spa->secondDoneSparkle->isActive());
    // The two waits add up to 3.1 seconds and put one check on either side of the three-second
    // mark.
    game.advance(2.9);
    EXPECT_FALSE(spa->secondPadDone);
    game.advance(0.2);
    EXPECT_TRUE(spa->secondPadDone);
    EXPECT_EQ(spa->eyePads[1]->getOpacity(), 1);
    EXPECT_TRUE(eyesBlinking());
}

TEST_F(SpaTest, PatchesGoOnEachEyeOnceAndTakeTheIdleToolWithThem) {
    placePatch(spa->darkCircleLeft, -1);
    EXPECT_TRUE(spa->patchLeft->isVisible());
    ASSERT_FALSE(spa->patchRight->isVisible());
    EXPECT_EQ(spa->bottomTools[14]->getOpacity(), kSlotActive);
    EXPECT_TRUE(eyesShut()) << "the eyes stay shut until the second patch";
    placePatch(spa->darkCircleLeft, -1);
    EXPECT_EQ(spa->patchesPlaced, 1) << "the left patch is already on";
    placePatch(spa->darkCircleRight, +1);
    EXPECT_TRUE(spa->patchesDone);
    EXPECT_EQ(spa->patchesPlaced, 2);
    // Slot 15 belongs to the idle tool, which has no task of its own; it is dimmed together with
    // its neighbours once both patches are on.
    for (int slot : {14, 15, 16}) EXPECT_EQ(spa->bottomTools[slot]->getOpacity(), kSlotDone) << slot;
    game.advance(3.1);
    EXPECT_EQ(spa->darkCircleLeft->getOpacity(), 0);
    EXPECT_EQ(spa->patchRight->getOpacity(), 0);
}

TEST_F(SpaTest, TheIdleToolStaysHeldAndChangesNothing) {
    goToPage(3);
    // The patches' slot overlaps the idle tool's and is tested first: touch the idle tool's free edge.
    Sprite* slot = spa->bottomTools[15];
    // Ten units in from the slot's left edge at half its height. The middle of the slot, where a
    // touch would normally go, is covered by the patches' slot.
    finger = GameHarness::screenPoint(slot, Vec2(10, slot->getContentSize().height / 2));
    game.down(0, finger);
    game.frame();
    EXPECT_EQ(spa->currentTool, 12);
    moveTo(at(spa->faceArea));
    release();
    // Unlike the other tools, this one is still the current tool after the finger lifts, while its
    // slot stays visible and no dragged picture appears.
    EXPECT_EQ(spa->currentTool, 12);
    EXPECT_TRUE(spa->bottomTools[15]->isVisible());
    EXPECT_FALSE(spa->moveTools[12]->isVisible());
}

TEST_F(SpaTest, WandsCountEveryMoveOverTheFaceInTheLog) {
    EXPECT_EQ(shine(14), kShineGoal);
    EXPECT_EQ(game.logCount("countis "), kShineGoal);
    // The search is for a part of a line, so this also shows that counting stopped at 80 and did
    // not log the goal twice.
    EXPECT_EQ(game.logCount("countis 80"), 1);
    EXPECT_EQ(spa->shineParticles->getPosition(), kFarB);
    EXPECT_FALSE(spa->shineParticles->isVisible());
    EXPECT_TRUE(lastEffect("particle sound.wav")->stopped);
    EXPECT_TRUE(lastEffect("particle sound.wav")->loop);
}

TEST_F(SpaTest, PluckerTakesHairsFromBothBrowsAndKeepsSnapping) {
    pick(13);
    // The touch is shifted by the tip's offset so that the plucker's tip, not the finger, meets
    // the hair.
    moveTo(at(spa->browHairsLeft[1]) - kPluckerTip);
    EXPECT_EQ(spa->browHairsLeft[1]->getTag(), kHairPlucked);
    release();
    EXPECT_GE(spa->moveTools[13]->getNumberOfRunningActions(), 1) << "the snapping goes on after release";
    pluck();
    EXPECT_TRUE(spa->browsDone);
    EXPECT_EQ(spa->hairsPlucked, kHairsGoal);
    game.advance(1.1);
    EXPECT_LT(spa->browHairsRight[4]->getPosition().y, 0) << "plucked hairs fall off the screen";
}

TEST_F(SpaTest, RubbingSoundsPauseBetweenPlays) {
    pick(3);
    Vec2 p = at(spa->faceArea);
    // One move takes one frame, so 42 moves are 0.7 seconds and may start the sound once. Four
    // more bring it to 46 frames, about 0.77 seconds, by which time the second play must have
    // begun.
    for (int i = 0; i < 42; ++i) moveTo(p + Vec2(i % 2 ? 1.f : -1.f, 0));  // 0.7 s of rubbing
    EXPECT_EQ(game.audio().count("rubb.mp3"), 1);
    for (int i = 0; i < 4; ++i) moveTo(p);
    EXPECT_EQ(game.audio().count("rubb.mp3"), 2);
    release();
}
