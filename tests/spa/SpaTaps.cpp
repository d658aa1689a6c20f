// Tap to use and the pointing hand in the spa: a tapped tool does what its drag does, the whole
// treatment can be done by taps in any order, the hand shows a next step that works, and the
// girl's blink never stacks.
#include <algorithm>
#include <memory>
#include <random>
#include <sstream>

#include "common/Hint.hpp"
#include "scenes/spa/SpaTapData.hpp"
#include "tests/spa/SpaPlayer.hpp"

using namespace engine;
using namespace spa;

namespace {

// One fresh spa per run; two runs of a test never live at the same time.
struct SpaRun : SpaTest {
    void TestBody() override {}

    Sprite* slotOf(int tool) { return spa->bottomTools[kTools[tool].slot]; }
    // Taps a tool on the bar (paging there first) and waits until it has done its work.
    void tapTool(int tool) {
        goToPage(pageOfSlot(kTools[tool].slot));
        game.tap(slotOf(tool));
        for (int f = 0; f < 60 * 30 && spa->tapTool != 0; ++f) game.frame();
        ASSERT_EQ(spa->tapTool, 0) << "tool " << tool << " never came back";
    }
    // Everything a player could see or the level counts, for comparing two runs.
    std::string snapshot(size_t soundsFrom) {
        std::ostringstream s;
        s << dumpTree(game.scene());
        const int counters[] = {spa->currentTool,      spa->padsPlaced,      spa->rinseFade,     spa->maskFade,
                                spa->bottomPage,       spa->markersHit,      spa->rinseHits,     spa->towelDrops,
                                spa->secondTowelDrops, spa->steamHits,       spa->patchesPlaced, spa->hairsPlucked,
                                spa->shineHits,        spa->secondShineHits, spa->dropsOwed,     spa->touchLogCount,
                                spa->tasksDone(),      spa->maskPainted,     spa->dropsArmed,    spa->rubSoundBusy};
        s << "counters";
        for (int c : counters) s << ' ' << c;
        s << "\nlather";
        for (int i = 1; i <= kBubbleCount; ++i) s << ' ' << spa->latherLevels[i];
        s << "\nsounds";
        const auto& fx = game.audio().effects;
        for (size_t i = soundsFrom; i < fx.size(); ++i)
            s << " [" << fx[i].file << (fx[i].loop ? " loop" : "") << (fx[i].stopped ? " stopped" : "") << ']';
        s << '\n';
        return s.str();
    }
};

// Two snapshots agree line by line, numbers to within 0.02 (a finger's point goes through the
// screen's pixels and back, a tapped tool's does not).
void expectSameSnapshot(const std::string& a, const std::string& b, const char* what) {
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    int line = 0;
    auto numbersOut = [](std::string s, std::vector<double>& out) {
        std::string text;
        for (size_t i = 0; i < s.size();) {
            bool num = std::isdigit(static_cast<unsigned char>(s[i])) ||
                       (s[i] == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])));
            if (!num) {
                text += s[i++];
                continue;
            }
            size_t used = 0;
            out.push_back(std::stod(s.substr(i), &used));
            i += used;
            text += '#';
        }
        return text;
    };
    while (true) {
        bool ga = bool(std::getline(sa, la)), gb = bool(std::getline(sb, lb));
        ++line;
        ASSERT_EQ(ga, gb) << what << ": one snapshot is longer, at line " << line;
        if (!ga) return;
        std::vector<double> na, nb;
        std::string ta = numbersOut(la, na), tb = numbersOut(lb, nb);
        ASSERT_EQ(ta, tb) << what << " line " << line << "\n tap:  " << la << "\n drag: " << lb;
        for (size_t i = 0; i < na.size(); ++i)
            ASSERT_NEAR(na[i], nb[i], 0.02) << what << " line " << line << "\n tap:  " << la << "\n drag: " << lb;
    }
}

struct TapCase {
    const char* name;
    int tool;
    std::function<void(SpaTest&)> before;  // done by dragging, the same way in both runs
    bool SpaView::*flag;                   // the task the tap finishes, or null
};

}  // namespace

// A tap sends the tool over the face by itself; a finger dragged along the very same points gives
// the same screen, the same counters and the same sounds, and the same task done.
TEST(SpaTapToUse, ATapDoesWhatTheDragAlongItsWayDoes) {
    auto foam = [](SpaTest& t) { t.lather(); };
    auto rinsed = [](SpaTest& t) {
        t.lather();
        t.rinse();
    };
    auto painted = [](SpaTest& t) { t.paintMask(); };
    auto washed = [](SpaTest& t) {
        t.paintMask();
        t.washMask();
    };
    const TapCase cases[] = {
        {"shampoo", 1, nullptr, &SpaView::shampooDone},
        {"shower with no foam yet", 2, nullptr, nullptr},
        {"shower", 2, foam, &SpaView::showerDone},
        {"towel with nothing to dry", 3, nullptr, nullptr},
        {"towel", 3, rinsed, &SpaView::towelDone},
        {"mask brush", 4, nullptr, &SpaView::maskDone},
        {"mask shower", 5, painted, &SpaView::maskWashDone},
        {"second towel", 6, washed, &SpaView::secondTowelDone},
        {"first eye pad", 7, nullptr, &SpaView::firstPadDone},
        {"second eye pad", 8, nullptr, nullptr},  // its task ends 3 s after the pad lies
        {"steamer", 9, nullptr, &SpaView::steamDone},
        {"pimple remover", 10, nullptr, &SpaView::pimplesDone},
        {"under-eye patch", 11, nullptr, nullptr},  // one patch a tap
        {"tool that does nothing", 12, nullptr, nullptr},
        {"eyebrow plucker", 13, nullptr, &SpaView::browsDone},
        {"shine wand", 14, nullptr, &SpaView::shineDone},
        {"second shine wand", 15, nullptr, &SpaView::secondShineDone},
    };
    for (const TapCase& c : cases) {
        std::vector<Vec2> trail;
        std::string tapped;
        Vec2 at;
        {
            SpaRun run;
            if (c.before) c.before(run);
            run.goToPage(pageOfSlot(kTools[c.tool].slot));
            size_t sounds = run.game.audio().effects.size();
            at = GameHarness::screenPoint(run.slotOf(c.tool));
            run.game.tap(at);
            EXPECT_EQ(run.spa->tapTool, c.tool == 12 ? 0 : c.tool) << c.name << ": at work after the tap";
            for (int f = 0; f < 60 * 30 && run.spa->tapTool != 0; ++f) run.game.frame();
            if (c.tool != 12) {
                EXPECT_NE(run.spa->returningTool, nullptr) << c.name << ": flies back to the bar";
            }
            run.game.advance(0.5);
            EXPECT_EQ(run.spa->returningTool, nullptr) << c.name << ": landed";
            trail = run.spa->tapTrail;
            if (c.flag) {
                EXPECT_TRUE(run.spa->*c.flag) << c.name << ": the tap finished the task";
            }
            if (c.tool != 12) {
                EXPECT_TRUE(run.slotOf(c.tool)->isVisible()) << c.name << ": back on the bar";
            }
            tapped = run.snapshot(sounds);
        }
        SpaRun run;
        if (c.before) c.before(run);
        run.goToPage(pageOfSlot(kTools[c.tool].slot));
        size_t sounds = run.game.audio().effects.size();
        run.game.down(0, at);
        run.game.frame();
        Vec2 finger = at;
        for (size_t i = 1; i < trail.size() && run.spa->currentTool == c.tool; ++i) {
            finger = run.screen(trail[i]);
            run.game.move(0, finger);
            run.game.frame();
        }
        run.game.up(0, finger);
        run.game.frame();
        run.game.advance(0.5);
        expectSameSnapshot(tapped, run.snapshot(sounds), c.name);
    }
}

// A tap during a tool's own work does nothing more: not on the tool, not on another tool or the
// bar's arrow. The work goes on to its end as if untouched.
TEST_F(SpaTest, TouchesDuringAToolsOwnWorkChangeNothing) {
    goToPage(2);
    game.tap(spa->bottomTools[12]);  // the steamer
    ASSERT_EQ(spa->tapTool, 9);
    game.advance(0.5);
    int hits = spa->steamHits;
    game.tap(spa->bottomTools[12]);
    game.tap(spa->bottomTools[10]);
    game.tap(spa->bottomNextArrow);
    EXPECT_EQ(spa->bottomPage, 2);
    EXPECT_EQ(spa->tapTool, 9);
    EXPECT_EQ(spa->currentTool, 9);
    EXPECT_GT(spa->steamHits, hits) << "still steaming";
    for (int f = 0; f < 600 && spa->tapTool != 0; ++f) game.frame();
    EXPECT_TRUE(spa->steamDone);
    EXPECT_EQ(spa->padsPlaced, 0);
}

// A press held longer than a tap, or a finger that wanders, is a drag: the tool goes back to the
// bar when it lifts and does not go to work by itself.
TEST_F(SpaTest, OnlyAQuickStillTouchIsATap) {
    goToPage(2);
    pick(9);
    game.advance(0.35);
    release();
    EXPECT_EQ(spa->tapTool, 0);
    EXPECT_EQ(spa->currentTool, 0);
    pick(9);
    moveTo(at(spa->bottomTools[12]) + Vec2(kTapSlop + 4, 0));
    release();
    EXPECT_EQ(spa->tapTool, 0);
    EXPECT_EQ(spa->currentTool, 0);
    game.tap(spa->bottomTools[12]);
    EXPECT_EQ(spa->tapTool, 9);
}

// The girl blinks with one loop however often a tool is pressed and let go without a move, by a
// held press or by a tap: her eyes are shut in a few of forty samples a quarter second apart.
TEST_F(SpaTest, PressingToolsWithoutMovingNeverStacksTheBlink) {
    auto shutSamples = [&] {
        int shut = 0;
        for (int s = 0; s < 40; ++s) {
            game.advance(0.25);
            shut += spa->closedEyes->isVisible() ? 1 : 0;
        }
        return shut;
    };
    for (int i = 0; i < 3; ++i) {  // the towel, held and let go with nothing to dry
        pick(3);
        game.advance(0.4);
        release();
        game.advance(0.7);
    }
    EXPECT_EQ(spa->closedEyes->getNumberOfRunningActions(), 1);
    EXPECT_LE(shutSamples(), 8);
    for (int i = 0; i < 3; ++i) {  // the towel, tapped: a turn over the face and back
        game.tap(spa->bottomTools[4]);
        for (int f = 0; f < 600 && spa->tapTool != 0; ++f) game.frame();
        game.advance(0.7);
    }
    EXPECT_EQ(spa->closedEyes->getNumberOfRunningActions(), 1);
    EXPECT_LE(shutSamples(), 8);
    // The first pad's late second blink starts the loop again instead of adding one.
    layPad(7, 0);
    game.advance(3.2 + 10.2);
    EXPECT_EQ(spa->closedEyes->getNumberOfRunningActions(), 1);
}

// Every task can be finished by taps alone, whatever order the child taps the tools in: taps
// on tools that have nothing to do yet do no harm, and a few rounds over the bar finish it all.
TEST(SpaTapToUse, TapsAloneFinishTheWholeSpaInAnyOrder) {
    std::vector<int> forward;
    for (int t = 1; t <= kToolCount; ++t) forward.push_back(t);
    std::vector<int> backward(forward.rbegin(), forward.rend());
    std::vector<int> shuffled = forward;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
    for (const auto& order : {forward, backward, shuffled}) {
        SpaRun run;
        int taps = 0;
        for (int round = 0; round < 8 && run.spa->tasksDone() < 14; ++round) {
            for (int tool : order) {
                run.goToPage(pageOfSlot(kTools[tool].slot));
                if (run.slotOf(tool)->getOpacity() != kSlotActive) continue;
                run.tapTool(tool);
                ++taps;
            }
            run.game.advance(3.5);  // a laid pad's 3 s
        }
        EXPECT_EQ(run.spa->tasksDone(), 14) << "order starting with tool " << order.front() << ", " << taps << " taps";
        run.game.advance(0.5);
        EXPECT_TRUE(run.spa->levelComplete);
    }
}

// --- the pointing hand -----------------------------------------------------------------------------

namespace {
// Waits up to `limit` seconds for the hand; whether it came.
bool waitForHand(GameHarness& game, Hint* hint, double limit = 7) {
    for (int f = 0; f < int(limit * 60) && !hint->isShowing(); ++f) game.frame();
    return hint->isShowing();
}
// Where the hand's fingertip presses, just inside what it points at, on the screen.
Vec2 pressedPoint(SpaView* spa) {
    const HintStep& step = spa->hint->step();
    return spa->convertToWorldSpace(Hint::pressedPoint(step));
}
}  // namespace

// Six quiet seconds and the hand leads from the shampoo up to the foam, again and again, without
// ever covering the shampoo on the bar.
TEST_F(SpaTest, TheHandComesAfterSixQuietSecondsAndLeadsFromTheNextToolToItsWork) {
    game.advance(5.9);
    EXPECT_FALSE(spa->hint->isShowing());
    game.advance(0.15);
    ASSERT_TRUE(spa->hint->isShowing());
    const HintStep step = spa->hint->step();
    EXPECT_EQ(spa->hintTool(), 1);
    EXPECT_TRUE(step.moves);
    Sprite* hand = spa->hint->hand();
    Rect slot = spa->bottomTools[2]->getBoundingBox();
    EXPECT_NEAR(step.from.x, slot.midX(), 0.01);
    EXPECT_FALSE(hand->getBoundingBox().intersectsRect(slot)) << "the hand keeps clear of the shampoo";
    EXPECT_GT(step.to.y, 300) << "it leads up to the face";
    Vec2 start = hand->getPosition();
    game.advance(1.2);
    Vec2 halfway = hand->getPosition();
    EXPECT_GT(halfway.y, start.y + 50) << "on its way";
    game.advance(0.8);
    EXPECT_LT(hand->getPosition().distance(step.to), 1.0f) << "there";
    game.advance(1.3);  // fades out there and starts again on the shampoo
    EXPECT_LT(hand->getPosition().distance(step.from), 1.0f);
    for (int f = 0; f < 60 * 4; ++f) {
        game.frame();
        ASSERT_FALSE(hand->getBoundingBox().intersectsRect(slot)) << "frame " << f;
        if (hand->getPosition().y > slot.maxY() + 80) break;
    }
}

// Any touch hides the hand at once, and it comes back only after six more quiet seconds.
TEST_F(SpaTest, AnyTouchHidesTheHandUntilTheNextQuietWhile) {
    ASSERT_TRUE(waitForHand(game, spa->hint));
    game.down(0, Vec2(384, 800));  // nothing there
    game.frame();
    EXPECT_FALSE(spa->hint->isShowing());
    EXPECT_FALSE(spa->hint->hand()->isVisible());
    game.up(0, Vec2(384, 800));
    game.frame();
    game.advance(5.9);
    EXPECT_FALSE(spa->hint->isShowing());
    game.advance(0.15);
    EXPECT_TRUE(spa->hint->isShowing());
}

// A finger holding a tool, however still, and a tool at work by itself keep the hand away; the
// quiet seconds count from when they are over.
TEST_F(SpaTest, TheHandNeverComesDuringADragOrAToolsOwnWork) {
    goToPage(2);
    pick(9);
    for (int s = 0; s < 10; ++s) {
        game.advance(1);
        if (s % 3 == 0) moveTo(at(spa->faceArea));
        ASSERT_FALSE(spa->hint->isShowing()) << s << " s into the drag";
    }
    release();
    game.advance(5.9);
    EXPECT_FALSE(spa->hint->isShowing());
    game.advance(0.15);
    EXPECT_TRUE(spa->hint->isShowing());

    game.tap(spa->bottomTools[12]);
    ASSERT_EQ(spa->tapTool, 9);
    int frames = 0;
    for (; spa->tapTool != 0 && frames < 600; ++frames) {
        game.frame();
        ASSERT_FALSE(spa->hint->isShowing());
    }
    ASSERT_GT(frames, 60 * 2) << "the steamer works a while";
    game.advance(5.9);
    EXPECT_FALSE(spa->hint->isShowing());
}

// When the next tool lies on another page the hand presses on the arrow that pages towards it.
TEST_F(SpaTest, TheHandPressesTheArrowTowardsTheNextToolsPage) {
    lather();
    rinse();
    dry(3);
    ASSERT_TRUE(spa->towelDone);
    ASSERT_TRUE(waitForHand(game, spa->hint));
    EXPECT_EQ(spa->hintTool(), 4) << "the mask brush, on page 1";
    EXPECT_FALSE(spa->hint->step().moves);
    EXPECT_TRUE(spa->bottomNextArrow->getBoundingBox().containsPoint(spa->convertToNodeSpace(pressedPoint(spa))));
    goToPage(3);
    ASSERT_TRUE(waitForHand(game, spa->hint));
    EXPECT_TRUE(spa->bottomPreviousArrow->getBoundingBox().containsPoint(spa->convertToNodeSpace(pressedPoint(spa))));
}

// A child who only ever taps where the hand presses finishes the whole treatment and is then
// shown the way on to the make-up.
TEST_F(SpaTest, TappingWhereTheHandPressesFinishesTheWholeSpa) {
    int taps = 0;
    for (; taps < 80 && !spa->levelComplete; ++taps) {
        ASSERT_TRUE(waitForHand(game, spa->hint, 10)) << "no hand after " << spa->tasksDone() << " tasks";
        if (spa->tasksDone() == 14) break;
        game.tap(pressedPoint(spa));
        for (int f = 0; f < 60 * 30 && spa->tapTool != 0; ++f) game.frame();
    }
    game.advance(0.6);
    EXPECT_EQ(spa->tasksDone(), 14) << taps << " taps";
    EXPECT_TRUE(spa->levelComplete);
    ASSERT_TRUE(waitForHand(game, spa->hint));
    EXPECT_TRUE((spa->hint->step().side == HintSide::Below));
    EXPECT_TRUE(spa->nextButton->getBoundingBox().containsPoint(spa->convertToNodeSpace(pressedPoint(spa))));
    game.tap(pressedPoint(spa));
    game.advance(1.2);
    EXPECT_EQ(game.screenName(), "MakeupView");
}
