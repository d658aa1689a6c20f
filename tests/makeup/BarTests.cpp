// The screen as built, the bottom bar and its pages, the side panels and their pages, the hold-offs
// and the ways out.
#include <algorithm>

#include "common/Helpers.hpp"
#include "tests/makeup/MakeupFixture.hpp"

using namespace engine;
using namespace makeup;

namespace {
// A point of `node` on screen that none of `others` covers (extra tools lean on their tools).
Vec2 pointOnlyOn(const Node* node, std::vector<const Node*> others) {
    // The box is in the parent's coordinates, and the boxes of `others` are compared with it
    // unconverted, so they must lie in that same space. Only the point that is returned goes
    // through the parent to the screen.
    Rect box = node->getBoundingBox();
    // The search starts at mid-height and moves out to both edges together: fy 0.4 tries heights
    // 0.4 and 0.6 for every fx before fy 0.3 tries 0.3 and 0.7. A free point near the middle is
    // therefore preferred.
    for (float fy = 0.5f; fy > 0.0f; fy -= 0.1f)
        for (float fx = 0.1f; fx < 1.0f; fx += 0.1f)
            for (float sy : {fy, 1 - fy}) {
                Vec2 p(box.minX() + fx * box.size.width, box.minY() + sy * box.size.height);
                bool covered = false;
                for (const Node* o : others) covered = covered || o->getBoundingBox().containsPoint(p);
                if (!covered) return node->getParent()->convertToWorldSpace(p);
            }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller still needs a point
    // to go on with.
    ADD_FAILURE() << "no free point on " << node->label();
    return GameHarness::screenPoint(node);
}

void expectAt(const Node* n, Vec2 at, const std::string& what) {
    EXPECT_NEAR(n->getPosition().x, at.x, 0.01) << what;
    EXPECT_NEAR(n->getPosition().y, at.y, 0.01) << what;
}
}  // namespace

// The rows are in drawing order, back to front, and are compared by pointer with the children of
// the character layer. Hidden layers are checked for their picture too, because they already carry
// one before anything is chosen.
TEST_F(MakeupVisit, TheGirlStartsWithHerOwnLookAndTheTallLayout) {
    open(2);
    EXPECT_EQ(whichLevel, 2);
    struct Row {
        Sprite* sprite;
        const char* picture;
        bool visible;
    } rows[] = {{view->eyeWhite, "Spa_White-Part.png", true},
                {view->eyeball, "Default_Eyeball2.png", true},
                {view->characterBody, "Coman_character2.png", true},
                {view->eyeShadow, "Makeup_Eyeshadow_0.png", false},
                {view->eyeliner, "Makeup_Eyeline1.png", true},
                {view->eyelash, "Makeup_Eyelash_0.png", true},
                {view->lips, "Makeup_Lips_0.png", false},
                {view->blush, "Makeup_Blush_1.png", false},
                {view->necklace, "Makeup_Neckless_1.png", false},
                {view->hair, "Makeup_Hair_D2.png", true},
                {view->earrings, "Makeup_Earrings_1.png", false}};
    const auto& stack = view->characterLayer->getChildren();
    // This must stop the test when it fails, since the loop below indexes eleven children.
    ASSERT_EQ(stack.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(stack[i], rows[i].sprite) << "layer " << i << " is drawn in its order";
        EXPECT_EQ(rows[i].sprite->getFileName(), rows[i].picture);
        EXPECT_EQ(rows[i].sprite->isVisible(), rows[i].visible) << rows[i].picture;
    }
    expectAt(view->hair, kOwnHairAt[2], "girl 2's own hair");

    // Launch sets the tall-screen flag: the bar sinks 97.5, the top buttons rise 80.
    EXPECT_FLOAT_EQ(view->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(view->background->getScaleY(), 1.35f);
    // With the shift the panel's position falls below zero: 67.73 - 97.5 = -29.77.
    expectAt(view->downPanel, {384, 67.73f - 97.5f}, "down panel");
    for (int t = 1; t <= kFamilies; ++t)
        expectAt(view->bottomTools[t], {kToolAt[t].x, kToolAt[t].y - 97.5f}, "tool " + std::to_string(t));
    expectAt(view->extraTools[3], {kExtraTool[3].at.x, kExtraTool[3].at.y - 97.5f}, "extra tool 3");
    expectAt(view->bottomNextArrow, {kBarNextAt.x, kBarNextAt.y - 97.5f}, "bar next");
    // The menu button only rises, from 951 to 951 + 80 = 1031. The next button also changes sides,
    // from x 72.51 to 700.45; the test without the tall screen holds the unshifted places.
    expectAt(view->nextButton, {700.45f, 1031}, "next button");
    expectAt(view->menuButton, {71, 1031}, "menu button");
    for (int f = 1; f <= kFamilies; ++f) expectAt(view->sidePanels[f], kPanelClosedAt, "closed panel");
}

// Bar page p shows tools 2p + 1 and 2p + 2, so page 2 shows 5 and 6. The steps share one view and
// each starts where the last one ended, which makes their order part of the test: up to page 3,
// then back to 0.
TEST_F(MakeupVisit, TheBarPagesForwardAndBackWithItsExtraTools) {
    struct Step {
        bool forward;
        int page;
        std::vector<int> tools;   // shown at full size
        std::vector<int> extras;  // shown at full size
        int next, previous;       // arrow opacities
    } steps[] = {
        {true, 1, {3, 4}, {1, 2}, 255, 255}, {true, 2, {5, 6}, {3}, 255, 255},     {true, 3, {7, 8}, {}, 150, 255},
        {false, 2, {5, 6}, {3}, 255, 255},   {false, 1, {3, 4}, {1, 2}, 255, 255}, {false, 0, {1, 2}, {}, 255, 150},
    };
    // An arrow with nowhere to go is dimmed to 150 rather than hidden, so it can still be touched
    // and has to ignore the touch itself.
    EXPECT_EQ(view->bottomPreviousArrow->getOpacity(), 150);
    EXPECT_EQ(view->bottomNextArrow->getOpacity(), 255);
    // The disabled arrow does nothing.
    game.tap(view->bottomPreviousArrow);
    EXPECT_EQ(view->bottomPage, 0);
    EXPECT_EQ(game.audio().count(kClick), 0);

    for (const Step& s : steps) {
        SCOPED_TRACE((s.forward ? "forward to " : "back to ") + std::to_string(s.page));
        // The count is taken anew in each step, so the check below asks for exactly one more click
        // per page change.
        int clicks = game.audio().count(kClick);
        if (s.forward)
            barNext();
        else
            barPrevious();
        EXPECT_EQ(view->bottomPage, s.page);
        EXPECT_EQ(game.audio().count(kClick), clicks + 1);
        // Tools of other pages are scaled to 0 and not removed, so every tool is checked in every
        // step, including those that should have gone.
        for (int t = 1; t <= kFamilies; ++t) {
            bool shown = std::count(s.tools.begin(), s.tools.end(), t) > 0;
            EXPECT_FLOAT_EQ(view->bottomTools[t]->getScaleX(), shown ? 1.0f : 0.0f) << "tool " << t;
        }
        for (int e = 1; e <= kExtraTools; ++e) {
            bool shown = std::count(s.extras.begin(), s.extras.end(), e) > 0;
            EXPECT_FLOAT_EQ(view->extraTools[e]->getScaleX(), shown ? 1.0f : 0.0f) << "extra tool " << e;
        }
        EXPECT_EQ(view->bottomNextArrow->getOpacity(), s.next);
        EXPECT_EQ(view->bottomPreviousArrow->getOpacity(), s.previous);
        if (s.page == 3) {
            // By now the bar accepts touches again, so a tap without effect is down to the
            // disabled arrow and not to a hold-off after the page change.
            game.advance(1.0);
            game.tap(view->bottomNextArrow);
            EXPECT_EQ(view->bottomPage, 3) << "the last page's next arrow does nothing";
        }
    }
}

// The arrow is tapped directly instead of through barNext(), so that the frame count can start
// right after the touch.
TEST_F(MakeupVisit, APageChangeHopsItsFirstToolTwiceAsHigh) {
    game.advance(2.1);
    game.tap(view->bottomNextArrow);
    Sprite* first = view->bottomTools[3];
    Sprite* second = view->bottomTools[4];
    // The hop has a 0.2 s delay, so the tools are still at rest here and these heights can serve
    // as the baseline.
    float rest = first->getPosition().y, secondRest = second->getPosition().y;
    float highest = 0, secondHighest = 0;
    int framesBusy = 0;
    // 90 frames are 1.5 s at 60 frames a second, enough to see the 1.2 s of delay and jump end and
    // the tool come to rest.
    for (int i = 0; i < 90; ++i) {
        game.frame();
        highest = std::max(highest, first->getPosition().y - rest);
        secondHighest = std::max(secondHighest, second->getPosition().y - secondRest);
        if (first->getNumberOfRunningActions() > 0) ++framesBusy;
    }
    EXPECT_NEAR(highest, 12, 0.5) << "two jumps of 6 add up";
    EXPECT_EQ(secondHighest, 0) << "only the first tool hops";
    EXPECT_NEAR(first->getPosition().y, rest, 0.01);
    // 1.2 s is 72 frames. The 2 added stands for the frames that pass in the tap before counting
    // begins, and the tolerance accepts 68 to 72 counted frames.
    EXPECT_NEAR(framesBusy + 2, 72, 2) << "0.2 s delay and a 1.0 s jump, counted from the touch";
}

TEST_F(MakeupVisit, ToolsAreBusyWhileTheyHopAndGrow) {
    // Tool 1 is in its first hop until 2.0 s after the level opens.
    game.advance(1.5);
    game.tap(view->bottomTools[1]);
    EXPECT_EQ(view->currentTool, 0);
    // 1.5 + 0.7 = 2.2 s, just past the end of the first hop, so the same tap now counts. The
    // single click below shows that the earlier one made no sound.
    game.advance(0.7);
    game.tap(view->bottomTools[1]);
    EXPECT_EQ(view->currentTool, 1);
    EXPECT_EQ(game.audio().count(kClick), 1);
    // A panel takes 0.5 s to slide in, so 0.6 s is enough to find it open.
    game.advance(0.6);
    EXPECT_TRUE(panelOpen(1));

    // After a page change the first tool hops for 1.2 s and cannot be chosen meanwhile.
    barNext();
    game.advance(0.5);
    game.tap(view->bottomTools[3]);
    EXPECT_EQ(view->currentTool, 1);
    // Extra tool 1 belongs to tool 3 and would open panel 3, but it is held back while tool 3
    // hops.
    game.tap(view->extraTools[1]);
    EXPECT_FALSE(panelOpen(3)) << "its extra tool waits for it too";
    EXPECT_TRUE(panelOpen(1)) << "paging leaves the open panel open";
    EXPECT_GT(view->bottomTools[1]->getNumberOfRunningActions(), 0) << "and its tool swinging";
    game.advance(0.5);
    game.tap(view->bottomTools[3]);
    EXPECT_EQ(view->currentTool, 3);
}

// Closing takes 0.3 s and opening 0.5 s, both from the same touch. The checks at 0.35 s and 0.55 s
// fall on either side of the moment the new panel arrives.
TEST_F(MakeupVisit, ChoosingAToolClosesTheOthersAndSlidesItsPanelIn) {
    openFamily(2);
    EXPECT_TRUE(panelOpen(2));
    barNext();
    game.advance(1.0);
    game.tap(view->bottomTools[3]);
    EXPECT_EQ(view->currentTool, 3);
    game.advance(0.35);
    EXPECT_EQ(view->sidePanels[2]->getPosition().x, kPanelClosedAt.x) << "closed in 0.3 s";
    // Panels come in from the right, so an x below the closed place means the panel has set off.
    EXPECT_LT(view->sidePanels[3]->getPosition().x, kPanelClosedAt.x);
    EXPECT_FALSE(panelOpen(3)) << "still sliding";
    game.advance(0.2);
    EXPECT_TRUE(panelOpen(3)) << "open in 0.5 s";
    // The old tool's swing must be stopped and its rotation put back to 0 as well, or it would
    // stay tilted at whatever angle the swing had reached.
    EXPECT_EQ(view->bottomTools[2]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(view->bottomTools[2]->getRotation(), 0);

    // Its extra tool now does nothing; the extra tool of tool 4 opens panel 4, silently.
    game.advance(0.2);
    int clicks = game.audio().count(kClick);
    game.tap(view->extraTools[1]);
    EXPECT_TRUE(panelOpen(3));
    // Extra tool 2 overlaps tool 4. A touch on the shared area could choose tool 4 instead, which
    // would change the current tool and spoil the two checks at the end.
    game.tap(pointOnlyOn(view->extraTools[2], {view->bottomTools[4]}));
    game.advance(0.6);
    EXPECT_TRUE(panelOpen(4));
    EXPECT_FALSE(panelOpen(3));
    EXPECT_EQ(view->currentTool, 3) << "an extra tool leaves the current tool";
    EXPECT_EQ(game.audio().count(kClick), clicks);
}

TEST_F(MakeupVisit, AToolCaughtInItsHopGoesBackToItsPlace) {
    Vec2 rest = view->bottomTools[1]->getPosition();
    // The first hop lasts until 2.0 s, so at 1.4 s it is cut short. The ASSERT below makes sure
    // the tool really is off the ground, without which the test would prove nothing.
    game.advance(1.4);  // tool 1 is in the air
    ASSERT_GT(view->bottomTools[1]->getPosition().y, rest.y + 1);
    game.tap(view->bottomTools[2]);
    EXPECT_EQ(view->currentTool, 2);
    expectAt(view->bottomTools[1], rest, "tool 1 back in the bar");
    // The second look, 3 s later, would catch a leftover part of the hop that moved the tool again
    // after it had been put back.
    game.advance(3.0);
    expectAt(view->bottomTools[1], rest, "tool 1 stays in the bar");
}

// A panel shows three items to a page, and item k is on page (k - 1) / 3 in whole numbers: item 3
// on page 0, item 4 on page 1, item 9 on page 2.
TEST_F(MakeupVisit, APanelPagesByItselfAndLeavesTheOthers) {
    openFamily(4);
    struct Step {
        bool forward;
        int page, next, previous;
    } steps[] = {{true, 1, 255, 255}, {true, 2, 150, 255}, {false, 1, 255, 255}, {false, 0, 255, 150}};
    EXPECT_EQ(panelNext(4)->getOpacity(), 255);
    EXPECT_EQ(panelPrevious(4)->getOpacity(), 150);
    game.tap(panelPrevious(4));
    EXPECT_EQ(panelPage(4), 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.page));
        int clicks = game.audio().count(kClick);
        game.tap(s.forward ? panelNext(4) : panelPrevious(4));
        // Longer than the 0.3 s for which a page change holds touches off; otherwise the next
        // step's tap would be lost.
        game.advance(0.35);
        EXPECT_EQ(panelPage(4), s.page);
        EXPECT_EQ(game.audio().count(kClick), clicks + 1);
        for (int k = 1; k <= kItemsPerFamily; ++k)
            EXPECT_FLOAT_EQ(item(4, k)->getScaleX(), (k - 1) / 3 == s.page ? 1.0f : 0.0f) << "item " << k;
        EXPECT_EQ(panelNext(4)->getOpacity(), s.next);
        EXPECT_EQ(panelPrevious(4)->getOpacity(), s.previous);
        // Each panel keeps its own page, so the other seven must still be at 0 while panel 4
        // moves.
        for (int f = 1; f <= kFamilies; ++f) {
            if (f != 4) {
                EXPECT_EQ(panelPage(f), 0) << "family " << f;
            }
        }
        if (s.page == 2) {
            game.tap(panelNext(4));
            EXPECT_EQ(panelPage(4), 2) << "the last page's next arrow does nothing";
        }
    }
}

TEST_F(MakeupVisit, TheBackKeyIsDeadDuringAHoldOffAndLeavesAtOnceAfterwards) {
    game.advance(2.1);
    game.tap(view->bottomTools[1]);
    ASSERT_EQ(view->currentTool, 1);
    // Halfway through the hold-off. The frame after the key gives a change of screen the chance to
    // happen, so the check that follows means something.
    game.advance(0.3);
    game.key();
    game.frame();
    EXPECT_EQ(game.screenName(), "MakeupView") << "0.6 s hold-off after a tool";
    // 0.3 + 0.35 = 0.65 s, just past the 0.6 s. The key now takes a single frame to leave, unlike
    // the menu and next buttons.
    game.advance(0.35);
    game.key();
    game.frame();
    EXPECT_EQ(game.screenName(), "Level_screen") << "no 1.0 s wait for the back key";
}

TEST_F(MakeupVisit, APageChangeHoldsTouchesOffForAShortWhile) {
    openFamily(1);
    game.tap(panelNext(1));
    game.advance(0.1);
    game.tap(panelNext(1));
    EXPECT_EQ(panelPage(1), 1) << "touches are off for 0.3 s";
    game.key();
    EXPECT_EQ(game.screenName(), "MakeupView");
    // With the 0.1 s already gone this passes the 0.3 s hold-off, so the same tap now turns the
    // page.
    game.advance(0.3);
    game.tap(panelNext(1));
    EXPECT_EQ(panelPage(1), 2);
}

// The first touch starts the one-second wait and the later one only changes where it leads: menu
// at 0 s, next at 0.5 s, and the dress-up comes up at 1.0 s.
TEST_F(MakeupVisit, MenuThenNextWithinASecondGoesToTheDressUpOnce) {
    game.tap(view->menuButton);
    game.advance(0.5);
    game.tap(view->nextButton);
    EXPECT_TRUE(view->nextChosen);
    EXPECT_EQ(game.audio().count(kClick), 2);
    // 0.5 + 0.4 = 0.9 s after the menu touch, still inside the wait; the 0.2 s below goes past it.
    game.advance(0.4);
    EXPECT_EQ(game.screenName(), "MakeupView");
    game.advance(0.2);
    ASSERT_EQ(game.screenName(), "Dressup") << "1.0 s after the first touch";
    Scene* dressup = game.scene();
    EXPECT_FLOAT_EQ(dressup->getScaleY(), Director::instance().settings().getFloat(kAdScaleKey, 0));
    // A wait started by the second touch would have ended 1.5 s after the first. Running well
    // beyond that and finding the same scene object shows there was no second change.
    game.advance(1.5);
    EXPECT_EQ(game.scene(), dressup) << "Redirect ran once";
}

TEST_F(MakeupVisit, TheButtonsLeaveAfterASecondWhetherOrNotTheLookIsDone) {
    struct Case {
        bool next;
        const char* to;
    } cases[] = {{false, "Level_screen"}, {true, "Dressup"}};
    for (const Case& c : cases) {
        // Each case leaves the level, so the next one needs a newly built one.
        open();
        game.tap(c.next ? view->nextButton : view->menuButton);
        game.advance(0.9);
        EXPECT_EQ(game.screenName(), "MakeupView");
        game.advance(0.2);
        EXPECT_EQ(game.screenName(), c.to);
    }
}

TEST_F(MakeupVisit, WithoutTheTallScreenNothingShiftsAndTheNextButtonSitsUnderTheMenu) {
    // The flag is cleared before open() so that the level is laid out without the tall-screen
    // shifts.
    isIphone5 = false;
    open();
    EXPECT_FLOAT_EQ(view->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(view->background->getScaleY(), 1.0f);
    expectAt(view->nextButton, {72.51f, 844.45f}, "next button");
    expectAt(view->menuButton, {71, 951}, "menu button");
    expectAt(view->downPanel, {384, 67.73f}, "down panel");
    expectAt(view->bottomTools[2], kToolAt[2], "tool 2");
}

TEST_F(MakeupVisit, ATouchInTheFrameOfCreationIsIgnored) {
    // The scene is made by hand, not by open(), because the touch has to go down before the scene
    // is shown and come up after it.
    Scene* next = makeMakeupScene();
    auto* fresh = dynamic_cast<MakeupView*>(next->getChildren().front());
    ASSERT_NE(fresh, nullptr);
    game.down(0, GameHarness::screenPoint(fresh->menuButton));
    game.show(next);
    game.up(0, GameHarness::screenPoint(fresh->menuButton));
    // Longer than the one-second wait of the buttons, so an accepted touch would have left the
    // level by now.
    game.advance(1.5);
    EXPECT_EQ(game.scene(), next);
    EXPECT_EQ(game.audio().count(kClick), 0);
    // A touch begun later works on the same button, so only the early one was dropped.
    game.tap(fresh->menuButton);
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), "Level_screen");
}
