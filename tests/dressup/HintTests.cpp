// The pointing hand in the dress-up level: it comes after six quiet seconds on the first category
// not yet chosen from, then on its items once they show, goes at a touch, and leads a child who only
// taps where it presses through the whole look to the menu button.
#include <gtest/gtest.h>

#include "common/Hint.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/dressup/DressupData.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;

namespace {
class DressupHint : public ::testing::Test {
protected:
    void SetUp() override {
        game.show(makeDressupScene());
        d = game.screen<Dressup>();
        ASSERT_NE(d, nullptr);
    }
    bool waitForHand(double limit = 7) {
        for (int f = 0; f < int(limit * 60) && !d->hint->isShowing(); ++f) game.frame();
        return d->hint->isShowing();
    }
    Vec2 pressed() const {
        const HintStep& step = d->hint->step();
        return d->convertToWorldSpace(Hint::pressedPoint(step));
    }
    bool pressesOn(Node* node) const {
        return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(pressed()));
    }
    bool handCovers(Node* node) const {
        return d->hint->hand()->getBoundingBox().intersectsRect(node->getBoundingBox());  // both in the level
    }
    GameHarness game;
    Dressup* d = nullptr;
};
}  // namespace

TEST_F(DressupHint, ComesAfterSixQuietSecondsOnTheHairButtonThenOnAHairItem) {
    game.advance(5.9);
    EXPECT_FALSE(d->hint->isShowing());
    game.advance(0.15);
    ASSERT_TRUE(d->hint->isShowing());
    EXPECT_TRUE(pressesOn(d->categoryThumbs[0]));
    EXPECT_FALSE(handCovers(d->categoryThumbs[0]));

    game.tap(pressed());
    EXPECT_FALSE(d->hint->hand()->isVisible()) << "gone at the touch";
    game.advance(5.9);
    EXPECT_FALSE(d->hint->isShowing());
    ASSERT_TRUE(waitForHand(0.5));
    EXPECT_TRUE(pressesOn(d->hairItems[0]));
    EXPECT_FALSE(handCovers(d->hairItems[0]));
}

// The items of a page turned to grow in again: the hand waits until they stand still.
TEST_F(DressupHint, WaitsWhileItemsGrowIn) {
    game.advance(2.1);
    game.tap(d->categoryThumbs[1]);
    game.advance(6.0);
    ASSERT_TRUE(d->hint->isShowing());
    // Items start growing without a touch on the panel: the hand goes and comes back when they are in.
    d->ShowPanelObjects(1);
    game.frame();
    EXPECT_FALSE(d->hint->isShowing());
    game.advance(0.8);
    EXPECT_TRUE(d->hint->isShowing());
}

TEST_F(DressupHint, TappingWhereTheHandPressesMakesTheWholeLook) {
    int taps = 0;
    for (; taps < 40 && !d->levelComplete; ++taps) {
        ASSERT_TRUE(waitForHand(10)) << "no hand after " << taps << " taps";
        if (d->levelComplete) break;
        game.tap(pressed());
        game.advance(0.2);
    }
    game.advance(0.6);
    EXPECT_TRUE(d->levelComplete) << taps << " taps";
    ASSERT_TRUE(waitForHand());
    EXPECT_TRUE((d->hint->step().side == HintSide::Below));
    EXPECT_TRUE(pressesOn(d->menuButton));
    game.tap(pressed());
    game.frame();
    EXPECT_EQ(game.screenName(), "Level_screen");
}
