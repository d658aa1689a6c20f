// Small fingers at the spa: a tool dragged near a mark, not onto it, still does the mark's work,
// and every tool on the bar answers a fingertip-sized touch, with and without the banner's squeeze.
#include <memory>

#include "app/GameApp.hpp"
#include "tests/spa/SpaPlayer.hpp"

using namespace engine;
using namespace spa;

namespace {

// One fresh spa, squeezed by a banner or not.
struct Reach : SpaTest {
    explicit Reach(bool banner) {
        if (banner) {
            scaleUpView(nullptr, nullptr, 0.9f);
            game.advance(1.0);
        }
    }
    void TestBody() override {}

    // Where a finger stands 40 screen units off a mark, round the compass from mark to mark, in the
    // level's own space.
    Vec2 offMark(Node* mark, int k) {
        static const Vec2 kOff[] = {{40, 0}, {0, 40}, {-40, 0}, {0, -40}, {28, 28}, {-28, -28}};
        return spa->convertToNodeSpace(GameHarness::screenPoint(mark) + kOff[k % 6]);
    }
    float screenScaleY() { return spa->getScaleY() * game.scene()->getScaleY(); }
};

}  // namespace

// Each task whose marks are small ends when every drag stops 40 units off each mark.
TEST(SpaReach, DragsEndingFortyOffEachMarkFinishEveryTask) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "under the banner" : "without the banner");
        {
            Reach t(banner);
            t.pick(10);
            for (int i = 1; i <= kPimpleCount; ++i) t.moveTo(t.offMark(t.spa->pimples[i], i) - kPimpleTip);
            t.release();
            EXPECT_TRUE(t.spa->pimplesDone) << "pimples left on the face";
        }
        {
            Reach t(banner);
            t.pick(13);
            int k = 0;
            for (int n = 1; n <= kBrowHairs; ++n)
                for (Sprite* h : {t.spa->browHairsLeft[n], t.spa->browHairsRight[n]})
                    if (h->getTag() == kHairOnFace) t.moveTo(t.offMark(h, k++) - kPluckerTip);
            t.release();
            EXPECT_EQ(t.spa->hairsPlucked, kHairsGoal);
            EXPECT_TRUE(t.spa->browsDone);
        }
        {
            Reach t(banner);
            t.lather();
            t.rinse();
            t.pick(3);
            for (int pass = 0; pass < 3; ++pass)
                for (int i = 1; i <= kDropCount; ++i)
                    if (t.spa->drops[i]->getScaleX() > 0) t.moveTo(t.offMark(t.spa->drops[i], i + pass));
            t.release();
            EXPECT_TRUE(t.spa->towelDone) << t.spa->towelDrops << " drops dried";
        }
        {
            Reach t(banner);
            for (int pad = 0; pad < 2; ++pad) {
                t.pick(7 + pad);
                t.moveTo(t.offMark(t.spa->eyePads[pad], 3 - pad));
                t.release();
            }
            t.game.advance(3.5);
            EXPECT_TRUE(t.spa->firstPadDone && t.spa->secondPadDone);
        }
        {
            Reach t(banner);
            // below and above, so that a patch never lies over both eyes' shadows
            t.placePatchAt(t.offMark(t.spa->darkCircleLeft, 3) - kPatchCopy);
            t.placePatchAt(t.offMark(t.spa->darkCircleRight, 1) - kPatchCopy);
            EXPECT_TRUE(t.spa->patchesDone);
        }
    }
}

// The pimple remover's tip passes beside a pimple; the pimple's catch area decides, the pimple
// stays drawn as small as it was.
TEST(SpaReach, APimpleCatchesTheTipAFingertipAroundButNoFurther) {
    Reach t(true);
    Sprite* pimple = t.spa->pimples[3];  // on the cheek, clear of the others
    const Size drawn = pimple->getBoundingBox().size;
    t.pick(10);
    t.moveTo(t.at(pimple) - kPimpleTip + Vec2(120, 0));
    EXPECT_GT(pimple->getScaleX(), 0) << "120 units off is beside it, not at it";
    t.moveTo(t.at(pimple) - kPimpleTip + Vec2(45, 0));
    EXPECT_EQ(pimple->getScaleX(), 0);
    t.release();
    EXPECT_LT(drawn.width, 60);
    EXPECT_LT(drawn.height, 60);
}

// Every tool on the bar, and the shampoo's plate, picks up its tool from a touch anywhere inside a
// 100 x 100 box of the screen round its slot's middle; the plate is the shampoo's.
TEST(SpaReach, EveryToolAnswersAFingertipRoundItsSlot) {
    struct Row {
        int slot, tool;
    };
    std::vector<Row> rows = {{kPlateSlot, kPlateTool}};
    for (int tool = 1; tool <= kToolCount; ++tool) rows.push_back({kTools[tool].slot, tool});
    const Vec2 kCorners[] = {{-49, -49}, {49, -49}, {-49, 49}, {49, 49}, {0, 0}};
    for (bool banner : {false, true})
        for (const Row& row : rows)
            for (Vec2 corner : kCorners) {
                Reach t(banner);
                t.goToPage(pageOfSlot(row.slot));
                Vec2 middle = GameHarness::screenPoint(t.spa->bottomTools[row.slot]);
                t.game.down(0, middle + corner);
                t.game.frame();
                EXPECT_EQ(t.spa->currentTool, row.tool) << "slot " << row.slot << " touched at (" << corner.x << ", "
                                                        << corner.y << ")" << (banner ? " under the banner" : "");
            }
}
