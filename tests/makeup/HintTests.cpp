// The pointing hand in the make-up level: it comes after six quiet seconds on a family not yet
// tried, goes at a touch, and leads a child who only taps where it
// presses through the whole look to the next button.
#include "common/Hint.hpp"
#include "tests/makeup/MakeupFixture.hpp"

using namespace engine;
using namespace makeup;

namespace {
class MakeupHint : public MakeupVisit {
protected:
    bool waitForHand(double limit = 7) {
        for (int f = 0; f < int(limit * 60) && !view->hint->isShowing(); ++f) game.frame();
        return view->hint->isShowing();
    }
    // Where the fingertip presses, just inside what it points at, on the screen.
    Vec2 pressed() const {
        const HintStep& step = view->hint->step();
        return view->convertToWorldSpace(Hint::pressedPoint(step));
    }
    // Whether the hand presses on the node (given in any space below the level).
    bool pressesOn(Node* node) const {
        Vec2 p = node->getParent()->convertToNodeSpace(pressed());
        return node->getBoundingBox().containsPoint(p);
    }
    bool handCovers(Node* node) const {
        Sprite* hand = view->hint->hand();
        Rect box = hand->getBoundingBox();  // in the level's space, as the hint node sits at its origin
        Vec2 lo = view->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getBoundingBox().origin));
        Rect nodeBox = node->getBoundingBox();
        Vec2 hi =
            view->convertToNodeSpace(node->getParent()->convertToWorldSpace(Vec2(nodeBox.maxX(), nodeBox.maxY())));
        return box.intersectsRect(Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y));
    }
};
}  // namespace

TEST_F(MakeupHint, ComesAfterSixQuietSecondsOnTheFirstToolAndGoesAtATouch) {
    game.advance(5.9);
    EXPECT_FALSE(view->hint->isShowing());
    game.advance(0.15);
    ASSERT_TRUE(view->hint->isShowing());
    EXPECT_TRUE(pressesOn(view->bottomTools[1]));
    EXPECT_FALSE(handCovers(view->bottomTools[1]));
    Vec2 a = view->hint->hand()->getPosition();
    game.advance(0.3);
    EXPECT_NE(view->hint->hand()->getPosition(), a) << "the hand presses up and down";

    game.down(0, Vec2(384, 600));
    game.frame();
    EXPECT_FALSE(view->hint->hand()->isVisible());
    game.up(0, Vec2(384, 600));
    game.advance(5.9);
    EXPECT_FALSE(view->hint->isShowing());
    game.advance(0.15);
    EXPECT_TRUE(view->hint->isShowing());
}

// Once a family's panel is open the hand presses on one of its items; once the family is done it
// moves on to the next family's tool, or to the arrow that pages the bar to it.
TEST_F(MakeupHint, PointsAtAnItemOfTheOpenPanelThenAtTheNextFamily) {
    openFamily(1);
    ASSERT_TRUE(waitForHand());
    EXPECT_TRUE(pressesOn(item(1, 1)));
    EXPECT_FALSE(handCovers(item(1, 1)));
    choose(1, 2);
    ASSERT_TRUE(done(1));
    ASSERT_TRUE(waitForHand());
    EXPECT_TRUE(pressesOn(view->bottomTools[2]));
    openAndChoose(2, 1);
    ASSERT_TRUE(waitForHand());
    EXPECT_TRUE(pressesOn(view->bottomNextArrow)) << "family 3 lies on the bar's next page";
}

TEST_F(MakeupHint, TappingWhereTheHandPressesMakesTheWholeLook) {
    int taps = 0;
    for (; taps < 60 && !view->levelComplete; ++taps) {
        ASSERT_TRUE(waitForHand(10)) << "no hand after " << taps << " taps";
        if (view->levelComplete) break;
        game.tap(pressed());
        game.advance(0.7);
    }
    game.advance(0.6);
    EXPECT_TRUE(view->levelComplete) << taps << " taps";
    ASSERT_TRUE(waitForHand());
    EXPECT_TRUE((view->hint->step().side == HintSide::Below));
    EXPECT_TRUE(pressesOn(view->nextButton));
}
