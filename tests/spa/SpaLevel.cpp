// The spa level as a whole: its opening state, paging the bar, leaving, completion, one finger at a
// time, and a whole treatment from the first pick-up to the celebration.
#include "tests/spa/SpaPlayer.hpp"

using namespace engine;
using namespace spa;

TEST_F(SpaTest, OpensOnThePageOfTheShampooWithTheFaceUntouched) {
    EXPECT_EQ(whichLevel, 1);
    EXPECT_FLOAT_EQ(spa->getScaleY(), kTallScreenSqueeze);
    EXPECT_FLOAT_EQ(spa->nextButton->getPosition().y, kNextButtonPos.y + 90);
    EXPECT_FLOAT_EQ(spa->bottomTools[2]->getPosition().y, kSlotPos[2].y - 90);
    // Slots 1 to 4 make up page 0; a slot on another page is scaled to 0 rather than removed.
    for (int n = 1; n <= kSlotCount; ++n) EXPECT_EQ(spa->bottomTools[n]->getScaleX() > 0, n <= 4) << n;
    EXPECT_EQ(spa->bottomPreviousArrow->getOpacity(), kSlotDone);
    EXPECT_EQ(spa->bottomNextArrow->getOpacity(), kSlotActive);
    EXPECT_EQ(spa->bottomTools[2]->getNumberOfRunningActions(), 1) << "the shampoo's hint hop";
    for (int i = 1; i <= kBubbleCount; ++i) EXPECT_EQ(spa->bubbles[i]->getOpacity(), 0);
    for (int i = 1; i <= kDropCount; ++i) EXPECT_EQ(spa->drops[i]->getScaleX(), 0);
    EXPECT_EQ(spa->mask->getOpacity(), 0);
    EXPECT_FALSE(spa->patchLeft->isVisible());
    EXPECT_TRUE(eyesBlinking());
    EXPECT_EQ(spa->moveTools[5]->getPosition(), kFarA);
    EXPECT_FALSE(spa->doneSparkle->isActive());
}

TEST_F(SpaTest, PagingShowsOnePageAtATimeAndHoldsEverythingOffForAMoment) {
    // The page number changes at once, but events stay off for the 0.3 s hold-off while the new
    // slots grow.
    game.tap(spa->bottomNextArrow);
    EXPECT_EQ(spa->bottomPage, 1);
    EXPECT_FALSE(Director::instance().events().isEnabled());
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(spa->bottomTools[n]->getScaleX(), 0);
    EXPECT_EQ(spa->bottomPreviousArrow->getOpacity(), kSlotActive);
    // A second touch and the back key within the hold-off are not delivered at all.
    game.tap(spa->bottomNextArrow);
    game.key();
    EXPECT_EQ(spa->bottomPage, 1);
    EXPECT_EQ(game.screenName(), "SpaView");
    game.advance(0.3);
    EXPECT_TRUE(Director::instance().events().isEnabled());
    EXPECT_FLOAT_EQ(spa->bottomTools[6]->getScaleX(), 1.0f);
    // The pages run from 0 to 4, so both ends are visited to see the arrow that leads nowhere
    // dimmed.
    goToPage(4);
    EXPECT_EQ(spa->bottomNextArrow->getOpacity(), kSlotDone);
    game.tap(spa->bottomNextArrow);
    EXPECT_EQ(spa->bottomPage, 4) << "the dimmed arrow does nothing";
    goToPage(0);
    EXPECT_EQ(spa->bottomPreviousArrow->getOpacity(), kSlotDone);
    EXPECT_EQ(spa->bottomNextArrow->getOpacity(), kSlotActive);
}

TEST_F(SpaTest, PagingEmptiesUnfinishedLatherButKeepsFinishedFoamForTheShower) {
    pick(1);
    // The condition never comes true, so all 30 moves are made and the rub stops well short of the
    // 85 that a whole lathering takes in the full treatment below.
    rubAt(
        touchForShampooOver(3), [] { return false; }, 30);
    release();
    ASSERT_GT(spa->bubbles[3]->getOpacity(), 0);
    goToPage(1);
    goToPage(0);
    EXPECT_EQ(spa->bubbles[3]->getOpacity(), 0);
    EXPECT_EQ(spa->latherLevels[3], 0);
    lather();
    ASSERT_TRUE(spa->shampooDone);
    goToPage(1);
    goToPage(0);
    for (int i = 1; i <= kBubbleCount; ++i) EXPECT_EQ(spa->bubbles[i]->getOpacity(), 255) << i;
    rinse();
    EXPECT_TRUE(spa->showerDone) << "the finished foam is still there to rinse";
}

// Finished work on the face outlives a page change until the tool that takes it away has done so:
// the drops until a towel dries them, the painted mask (however far it is washed) until the mask
// shower has washed it off, and that tool then needs no more than it would have.
TEST_F(SpaTest, PagingKeepsFinishedWorkOnTheFaceForTheToolThatRemovesIt) {
    struct Case {
        const char* work;
        std::function<void(SpaTest&)> make;
        std::function<std::vector<Sprite*>(SpaView*)> shows;
        std::function<bool(SpaTest&)> remove;  // the removing tool, as far as its task goes
    };
    // The sprite arrays count from 1, so element 0 is left out and the range ends one past
    // kDropCount.
    auto drops = [](SpaView* s) { return std::vector<Sprite*>(s->drops + 1, s->drops + kDropCount + 1); };
    auto mask = [](SpaView* s) { return std::vector<Sprite*>{s->mask}; };
    int washed = 0;  // moves of the mask shower, all visits
    // Adds this visit's moves to those already made and wants 216 in total, so a mask washed
    // partly before the page change must need only the remainder. If the wash never finishes,
    // maskWashDone stays false and the case fails.
    auto wash = [&washed](SpaTest& t) {
        washed += t.washMask();
        return t.spa->maskWashDone && washed == 216;
    };
    const Case cases[] = {
        {"drops",
         [](SpaTest& t) {
             t.lather();
             t.rinse();
             // Held still, so their drip does not change what they show meanwhile.
             for (int i = 1; i <= kDropCount; ++i) {
                 t.spa->drops[i]->stopAllActions();
                 t.spa->drops[i]->setOpacity(255);
             }
         },
         drops,
         [](SpaTest& t) {
             t.dry(3);
             return t.spa->towelDone;
         }},
        {"painted mask", [](SpaTest& t) { t.paintMask(); }, mask, wash},
        {"half-washed mask",
         [&washed](SpaTest& t) {
             t.paintMask();
             t.pick(5);
             // Stops as soon as the mask has faded to opacity 156, with the wash unfinished, and
             // keeps the count for the wash step to add to.
             washed = t.rubAt(
                 t.maskShowerTouch(), [&] { return t.spa->mask->getOpacity() == 156; }, 300);
             t.release();
         },
         mask, wash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work);
        game.show(makeSpaScene());
        game.frame();
        // The fixture's pointer still names the level just replaced, so it is fetched again before
        // a helper uses it.
        spa = game.screen<SpaView>();
        washed = 0;
        c.make(*this);
        std::vector<uint8_t> before;
        for (Sprite* n : c.shows(spa)) before.push_back(n->getOpacity());
        // Without something showing beforehand, the comparison below would pass on zeros alone.
        ASSERT_GT(before.front(), 0);
        int page = spa->bottomPage;
        // Leaves for another page and returns to the one the work ended on: page 0 goes by way of
        // 1, any other page by way of 0.
        goToPage(page == 0 ? 1 : 0);
        goToPage(page);
        std::vector<uint8_t> after;
        for (Sprite* n : c.shows(spa)) after.push_back(n->getOpacity());
        EXPECT_EQ(after, before);
        // Equal opacity alone could be a picture with its progress lost, so the removing tool must
        // also be able to finish its task on it.
        EXPECT_TRUE(c.remove(*this));
    }
}

TEST_F(SpaTest, NextAndMenuLeaveAfterASecondAndTheBackKeyAtOnce) {
    game.tap(spa->nextButton);
    EXPECT_TRUE(spa->nextChosen);
    // 0.9 s and then 0.2 s more bracket the one-second delay: still here at 0.9, gone by 1.1.
    game.advance(0.9);
    EXPECT_EQ(game.screenName(), "SpaView");
    game.advance(0.2);
    EXPECT_EQ(game.screenName(), "MakeupView");
    EXPECT_FLOAT_EQ(game.scene()->getScaleY(), 1.0f);

    game.show(makeSpaScene());
    game.frame();
    spa = game.screen<SpaView>();
    game.tap(spa->menuButton);
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), "Level_screen");

    game.show(makeSpaScene());
    game.frame();
    spa = game.screen<SpaView>();
    pick(2);
    moveTo(at(spa->faceArea));
    game.key();
    // One frame is enough here, against the 1.1 s given to the buttons, because the back key has
    // no delay.
    game.frame();
    EXPECT_EQ(game.screenName(), "Level_screen") << "the back key leaves in the middle of a drag";
    EXPECT_TRUE(lastEffect("spa_shower.mp3")->stopped) << "the water stops with the level";
}

// Left while a page change holds events off, the game still hears the next screen.
TEST_F(SpaTest, TheNextScreenListensWhenTheSpaIsLeftDuringAHoldOff) {
    // The departure is due about 1 s after this tap. Paging at 0.8 s starts a 0.3 s hold-off that
    // would end near 1.1 s, so the level goes while events are still off.
    game.tap(spa->nextButton);
    game.advance(0.8);
    game.tap(spa->bottomNextArrow);
    ASSERT_FALSE(Director::instance().events().isEnabled());
    int frames = 0;
    // Gives up after 60 frames, so a spa that never leaves fails the check below instead of
    // hanging the test.
    while (game.screenName() == "SpaView" && frames < 60) {
        game.frame();
        ++frames;
    }
    ASSERT_EQ(game.screenName(), "MakeupView");
    ASSERT_LT(frames, 18) << "the spa left within the 0.3 s hold-off";
    // The switch belongs to the Director, which outlives the scene, so events must be back on even
    // though the spa left before its hold-off ran out.
    EXPECT_TRUE(Director::instance().events().isEnabled());
}

TEST_F(SpaTest, SteamAndWandLoopsStopWhenTheLevelIsLeft) {
    // Tools 9 and 14 are the steam and a wand; each gets a fresh level because the back key ends
    // the one before.
    for (int tool : {9, 14}) {
        game.show(makeSpaScene());
        game.frame();
        spa = game.screen<SpaView>();
        pick(tool);
        moveTo(at(spa->faceArea));
        const char* file = kTools[tool].loopSound;
        // The loop must be playing first, or the stopped check after leaving would prove nothing.
        ASSERT_FALSE(lastEffect(file)->stopped);
        game.key();
        game.frame();
        EXPECT_TRUE(lastEffect(file)->stopped) << file;
    }
}

TEST_F(SpaTest, ASecondFingerIsIgnoredUntilItLifts) {
    pick(1);
    Vec2 shower = GameHarness::screenPoint(spa->bottomTools[3]);
    // Finger 1 lands on the shower's slot, which would pick tool 2, as it does at the end once
    // finger 0 is up.
    game.down(1, shower);
    game.frame();
    EXPECT_EQ(spa->currentTool, 1);
    game.move(1, screen(at(spa->faceArea)));
    game.frame();
    EXPECT_FALSE(spa->moveTools[1]->isVisible());
    game.up(1, shower);
    game.frame();
    EXPECT_EQ(spa->currentTool, 1) << "the other finger's lift does not put the shampoo back";
    // Counted after the second finger has lifted, so the one extra line expected below comes from
    // the first finger's release.
    int lines = game.logCount("bubble_pos[");
    moveTo(touchForShampooOver(3));
    EXPECT_TRUE(spa->moveTools[1]->isVisible());
    release();
    EXPECT_EQ(spa->currentTool, 0);
    EXPECT_EQ(game.logCount("bubble_pos["), lines + 1);
    // Once the first finger is up, another one is followed again.
    game.down(1, shower);
    game.frame();
    EXPECT_EQ(spa->currentTool, 2);
    game.up(1, shower);
    game.frame();
}

TEST_F(SpaTest, EveryTouchEndIsLoggedFromZero) {
    game.tap(screen(Vec2(384, 800)));
    EXPECT_EQ(game.logCount("bubble_pos[0]=Vec2(384.00,800.00);"), 1);
    layPad(7, 0);  // the pad puts its tool back mid-move, and the lift is logged too
    EXPECT_EQ(game.logCount("bubble_pos[1]="), 1);
    EXPECT_EQ(game.logCount("bubble_pos[2]="), 1);
    EXPECT_EQ(spa->touchLogCount, 3);
}

TEST_F(SpaTest, CompletionWaitsForAllFourteenAndCelebratesOnce) {
    bool SpaView::*flags[] = {&SpaView::shampooDone,  &SpaView::showerDone,     &SpaView::towelDone,
                              &SpaView::maskDone,     &SpaView::maskWashDone,   &SpaView::secondTowelDone,
                              &SpaView::firstPadDone, &SpaView::secondPadDone,  &SpaView::steamDone,
                              &SpaView::pimplesDone,  &SpaView::patchesDone,    &SpaView::browsDone,
                              &SpaView::shineDone,    &SpaView::secondShineDone};
    // Sets all fourteen and takes one back before a frame runs, so the level never sees the full
    // set here.
    for (auto f : flags) spa->*f = true;
    spa->secondShineDone = false;
    game.advance(1.0);
    EXPECT_FALSE(spa->levelComplete) << "thirteen are not enough";
    spa->secondShineDone = true;
    game.advance(0.5);
    EXPECT_TRUE(spa->levelComplete);
    ParticleSystem* success = spa->successParticles;
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->getPosition(), Vec2(384, 1024));
    EXPECT_EQ(spa->nextButton->getNumberOfRunningActions(), 1);
    // A second run would store another particle system or add an action to the next button, so the
    // same pointer and a count of 1 show that it happened once.
    game.advance(5);
    EXPECT_EQ(spa->successParticles, success) << "the celebration runs once";
    EXPECT_EQ(spa->nextButton->getNumberOfRunningActions(), 1);
}

TEST_F(SpaTest, AWholeTreatmentEndsInTheCelebration) {
    // The order matters: the shower needs foam to rinse, the towel needs the drops that follow the
    // rinse, and the mask must be painted before it can be washed off.
    EXPECT_EQ(lather(), 85);
    rinse();
    dry(3);
    paintMask();
    washMask();
    dry(6);
    layPad(7, 0);
    steam();
    removePimples();
    placePatch(spa->darkCircleLeft);
    // The right patch is laid only if the task is still open after the left one.
    if (!spa->patchesDone) placePatch(spa->darkCircleRight);
    pluck();
    shine(14);
    shine(15);
    // This pad needs 3 s to work, so with it laid last the other thirteen flags are set and only
    // its own is outstanding.
    layPad(8, 1);
    EXPECT_EQ(spa->tasksDone(), 13) << "the second pad takes its 3 s";
    EXPECT_FALSE(spa->levelComplete);
    // The celebration comes at most 0.5 s after the last flag.
    for (int f = 0; f < 600 && !spa->secondPadDone; ++f) game.frame();
    ASSERT_TRUE(spa->secondPadDone);
    game.advance(0.5);
    EXPECT_TRUE(spa->levelComplete);
    EXPECT_NE(spa->successParticles, nullptr);
    // The next button still works after the celebration, with the same one-second delay.
    game.tap(spa->nextButton);
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), "MakeupView");
}
