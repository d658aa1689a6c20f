// Actions: end states and mid-points of each kind, eases, stacking, stopping and the busy count.
#include <functional>

#include "Fixture.hpp"

namespace enginetest {
namespace {

// Each test gets a fresh scene holding one sprite at (10, 20), so the positions expected below are
// that start plus whatever the action adds. Time is counted in frames through until(), and at_
// remembers how many have already been run for the current action.
class ActionTest : public EngineTest {
protected:
    Scene* scene = nullptr;
    Sprite* node = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Sprite::create("red16.png");
        node->setPosition(10, 20);
        scene->addChild(node);
    }
    // Frames until `seconds` have passed since the action started.
    int at_ = 0;
    // The time is absolute, not a further wait: until(0.25) followed by until(0.75) runs 15 frames
    // and then 30. Times must therefore rise within one run, and at_ has to go back to 0 when
    // another action is started in the same test.
    void until(double seconds) {
        // Rounding, not truncation, keeps a product that lands just under a whole number from
        // losing a frame; 1.0 / 60 comes out as exactly one.
        int target = int(std::lround(seconds * 60));
        frames(target - at_);
        at_ = target;
    }
};

// The time is measured from the action's start. A case's checks are run in the order listed, so
// they must be in rising order of time.
struct Check {
    double time;
    std::function<void(Node*)> expect;
};
// One row of the table. Setup adjusts the node after the common reset, and make is a factory so
// that the action is created only when its own case is run.
struct Case {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<Action*()> make;
    std::vector<Check> checks;
    // Decides the count expected after the last check: one action still running if true, none
    // otherwise.
    bool runsOn = false;  // still running after the last check
};

// The tolerance leaves room for the rounding that builds up when a move is applied as many small
// float steps.
void pos(Node* n, float x, float y) {
    EXPECT_NEAR(n->getPosition().x, x, 1e-2);
    EXPECT_NEAR(n->getPosition().y, y, 1e-2);
}
// fmod keeps the sign of its first argument, so one call is not enough: -10 stays -10, becomes 350
// after the addition and is left at 350 by the second call. The rotate-to case can thus accept
// either way of writing the same direction, while rotate-by reads the raw angle because its full
// turns must count.
float angle360(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }

// All cases share one node, and the loop after the table resets it, starts the action and walks
// through the checks. Unless a setup says otherwise, a case starts at (10, 20), scale 1, no
// rotation or skew, full opacity and visible.
TEST_F(ActionTest, EachKindAtItsMidPointAndEnd) {
    auto none = [](Node*) {};
    const std::vector<Case> cases = {
        {"move-to",
         none,
         [] {
             return MoveTo::create(1, {110, 220});
         },
         {{0.5, [](Node* n) { pos(n, 60, 120); }}, {1, [](Node* n) { pos(n, 110, 220); }}}},
        {"move-by",
         none,
         [] {
             // Half of the change is (50, -20), which takes the node from (10, 20) to (60, 0).
             return MoveBy::create(1, {100, -40});
         },
         {{0.5, [](Node* n) { pos(n, 60, 0); }}, {1, [](Node* n) { pos(n, 110, -20); }}}},
        {"move-by reversed",
         none,
         [] {
             // The reverse moves by (-100, 40), so the node ends at (-90, 60).
             return MoveBy::create(1, {100, -40})->reverse();
         },
         {{1, [](Node* n) { pos(n, -90, 60); }}}},
        {"scale-to",
         none,
         [] { return ScaleTo::create(1, 3, 0.5f); },
         {{0.5,
           [](Node* n) {
               // Each axis runs from 1 to its own goal: x is half-way to 3 at 2, y is half-way to
               // 0.5 at 0.75.
               EXPECT_NEAR(n->getScaleX(), 2, 1e-4);
               EXPECT_NEAR(n->getScaleY(), 0.75, 1e-4);
           }},
          {1,
           [](Node* n) {
               EXPECT_FLOAT_EQ(n->getScaleX(), 3);
               EXPECT_FLOAT_EQ(n->getScaleY(), 0.5f);
           }}}},
        // From 10 to 350 the short way is back through 0.
        {"rotate-to",
         [](Node* n) { n->setRotation(10); },
         [] { return RotateTo::create(1, 350); },
         {{0.5, [](Node* n) { EXPECT_NEAR(angle360(n->getRotation()), 0, 1e-3); }},
          {1, [](Node* n) { EXPECT_NEAR(angle360(n->getRotation()), 350, 1e-3); }}}},
        {"rotate-to three angles",
         none,
         [] {
             return RotateTo::create(1, Vec3{30, 60, 90});
         },
         {{0.5,
           [](Node* n) {
               auto r = n->getRotation3D();
               EXPECT_NEAR(r.x, 15, 1e-3);
               EXPECT_NEAR(r.y, 30, 1e-3);
               EXPECT_NEAR(r.z, 45, 1e-3);
           }},
          {1,
           [](Node* n) {
               auto r = n->getRotation3D();
               EXPECT_NEAR(r.x, 30, 1e-3);
               EXPECT_NEAR(r.y, 60, 1e-3);
               EXPECT_NEAR(r.z, 90, 1e-3);
           }}}},
        {"rotate-by",
         [](Node* n) { n->setRotation(10); },
         [] { return RotateBy::create(1, 720); },
         {{0.5, [](Node* n) { EXPECT_NEAR(n->getRotation(), 370, 1e-3); }},
          {1, [](Node* n) { EXPECT_NEAR(n->getRotation(), 730, 1e-3); }}}},
        {"jump-by",
         none,
         [] {
             // A single hop is at its top half-way: x has gained 50 and y the full height of 50,
             // giving (60, 70). It lands at the starting height.
             return JumpBy::create(1, {100, 0}, 50, 1);
         },
         {{0.5, [](Node* n) { pos(n, 60, 70); }}, {1, [](Node* n) { pos(n, 110, 20); }}}},
        {"skew-by",
         none,
         [] { return SkewBy::create(1, 20, 10); },
         {{0.5,
           [](Node* n) {
               EXPECT_NEAR(n->getSkewX(), 10, 1e-3);
               EXPECT_NEAR(n->getSkewY(), 5, 1e-3);
           }},
          {1,
           [](Node* n) {
               EXPECT_NEAR(n->getSkewX(), 20, 1e-3);
               EXPECT_NEAR(n->getSkewY(), 10, 1e-3);
           }}}},
        {"skew-by and its reverse",
         none,
         [] {
             // The reverse takes back exactly what the first half added, so the skew peaks at 20
             // at 0.5 seconds and returns to zero.
             auto* s = SkewBy::create(0.5, 20, 10);
             return Sequence::create(s, s->reverse());
         },
         {{0.5, [](Node* n) { EXPECT_NEAR(n->getSkewX(), 20, 1e-3); }},
          {1,
           [](Node* n) {
               EXPECT_NEAR(n->getSkewX(), 0, 1e-3);
               EXPECT_NEAR(n->getSkewY(), 0, 1e-3);
           }}}},
        {"fade-in",
         [](Node* n) { n->setOpacity(0); },
         [] { return FadeIn::create(1); },
         {{0.5, [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); }},
          {1, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }}}},
        {"fade-out",
         none,
         [] { return FadeOut::create(1); },
         {{0.5, [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); }},
          {1, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }}}},
        {"fade-to",
         [](Node* n) { n->setOpacity(200); },
         [] { return FadeTo::create(1, 100); },
         {{0.5, [](Node* n) { EXPECT_NEAR(n->getOpacity(), 150, 1); }},
          {1, [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }}}},
        // Two blinks a second: hidden in the first quarter of each half, shown in the second.
        {"blink",
         none,
         [] { return Blink::create(1, 2); },
         {{0.1, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
          {0.4, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
          {0.6, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
          {1, [](Node* n) { EXPECT_TRUE(n->isVisible()); }}}},
        {"hide", none, [] { return Hide::create(); }, {{1.0 / 60, [](Node* n) { EXPECT_FALSE(n->isVisible()); }}}},
        {"show",
         [](Node* n) { n->setVisible(false); },
         [] { return Show::create(); },
         {{1.0 / 60, [](Node* n) { EXPECT_TRUE(n->isVisible()); }}}},
        {"delay",
         none,
         [] { return DelayTime::create(1); },
         {{0.5,
           [](Node* n) {
               pos(n, 10, 20);
               // A delay changes nothing on the node but still counts as a running action until
               // its time is up.
               EXPECT_EQ(n->getNumberOfRunningActions(), 1);
           }},
          {1, [](Node* n) { EXPECT_EQ(n->getNumberOfRunningActions(), 0); }}}},
        {"two-frame animation",
         none,
         [] {
             // Each picture is shown for 0.5 seconds, and the last one stays on the sprite when
             // the animation ends.
             return Animate::create({"green16.png", "blue16.png"}, 0.5);
         },
         {{0.25, [](Node* n) { EXPECT_EQ(static_cast<Sprite*>(n)->getFileName(), "green16.png"); }},
          {0.75, [](Node* n) { EXPECT_EQ(static_cast<Sprite*>(n)->getFileName(), "blue16.png"); }},
          {1, [](Node* n) { EXPECT_EQ(static_cast<Sprite*>(n)->getFileName(), "blue16.png"); }}}},
        {"sequence",
         none,
         [] {
             // At 0.25 only the first part has begun and is half done. At 0.75 it is complete and
             // the second is half done, hence (110, 70).
             return Sequence::create(MoveBy::create(0.5, {100, 0}), MoveBy::create(0.5, {0, 100}));
         },
         {{0.25, [](Node* n) { pos(n, 60, 20); }},
          {0.75, [](Node* n) { pos(n, 110, 70); }},
          {1, [](Node* n) { pos(n, 110, 120); }}}},
        {"spawn",
         none,
         [] {
             // The spawn lasts as long as its longest part, one second. The fade is finished at
             // 0.5 and must hold at 0 while the move carries on.
             return Spawn::create(MoveBy::create(1, {100, 0}), FadeOut::create(0.5));
         },
         {{0.25,
           [](Node* n) {
               pos(n, 35, 20);
               EXPECT_NEAR(n->getOpacity(), 128, 1);
           }},
          {0.75,
           [](Node* n) {
               pos(n, 85, 20);
               EXPECT_EQ(n->getOpacity(), 0);
           }},
          {1, [](Node* n) { pos(n, 110, 20); }}}},
        {"repeat",
         none,
         [] {
             // Every round starts from where the previous one ended: two rounds by 0.5 seconds
             // give 10 + 20 = 30, and all four give 50.
             return Repeat::create(MoveBy::create(0.25, {10, 0}), 4);
         },
         {{0.5, [](Node* n) { pos(n, 30, 20); }},
          {1,
           [](Node* n) {
               pos(n, 50, 20);
               EXPECT_EQ(n->getNumberOfRunningActions(), 0);
           }}}},
        {"repeat forever",
         none,
         [] { return RepeatForever::create(RotateBy::create(0.5, 90)); },
         {{0.75, [](Node* n) { EXPECT_NEAR(n->getRotation(), 135, 1e-2); }},
          {2, [](Node* n) { EXPECT_NEAR(n->getRotation(), 360, 1e-2); }}},
         true},
        {"ease sine-out",
         none,
         [] {
             return EaseSineOut::create(MoveBy::create(1, {100, 0}));
         },
         {{0.5, [](Node* n) { pos(n, 10 + 70.7107f, 20); }}, {1, [](Node* n) { pos(n, 110, 20); }}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stopping comes before the reset. The repeat-forever case is still turning the node after
        // its last check, and stopping a blink writes the visibility back, so either could spoil
        // values that had been reset first.
        node->stopAllActions();
        node->setPosition(10, 20);
        node->setScale(1);
        // Clears all three angles, since one case also turns the node about x and y.
        node->setRotation3D({});
        node->setSkewX(0);
        node->setSkewY(0);
        node->setOpacity(255);
        node->setVisible(true);
        // Runs after the reset so that a case's own starting values, such as opacity 200 or
        // hidden, are the ones the action meets.
        c.setup(node);
        node->runAction(c.make());
        at_ = 0;
        for (const Check& k : c.checks) {
            until(k.time);
            SCOPED_TRACE(k.time);
            k.expect(node);
        }
        // A finished action must have left the node's count, not merely have stopped changing it.
        EXPECT_EQ(node->getNumberOfRunningActions(), c.runsOn ? 1 : 0);
    }
}

// The curves are called directly and never run on a node; the delay inside each is only there
// because an ease needs an action to wrap.
TEST_F(ActionTest, EasesAtStartMiddleAndEnd) {
    struct E {
        const char* name;
        EaseAction* ease;
        double mid;
    };
    // Mid-points follow from the curves: exponential-out gives 1 - 2^-5 = 0.96875 and sine-out
    // gives the sine of 45 degrees. Back-out is already past 1 half-way.
    const E eases[] = {
        {"back-out", EaseBackOut::create(DelayTime::create(1)), 1.0876975},
        {"back-in-out", EaseBackInOut::create(DelayTime::create(1)), 0.5},
        {"exponential-out", EaseExponentialOut::create(DelayTime::create(1)), 0.96875},
        {"sine-out", EaseSineOut::create(DelayTime::create(1)), 0.70710678},
    };
    for (const E& e : eases) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(e.ease->ease(0), 0, 1e-6);
        EXPECT_NEAR(e.ease->ease(0.5), e.mid, 1e-6);
        // Exponential-out needs its end to be exact: 1 - 2^-10 is about 0.99902, which would miss
        // this tolerance.
        EXPECT_NEAR(e.ease->ease(1), 1, 1e-6);
    }
    // Back-in-out dips below zero early on: it winds up before it goes.
    EXPECT_LT(EaseBackInOut::create(DelayTime::create(1))->ease(0.2), 0);
}

// Back-out overshoots its end and comes back: a sequence's last part and a spawn's longest part
// follow it, and both end exactly where they were told to.
TEST_F(ActionTest, CompositionsUnderABackOutEaseOvershootAndComeBack) {
    // Both end at x = 200 after one second, but the sequence's last part covers only 100 to 200
    // while the spawn's move covers 10 to 200.
    const std::function<ActionInterval*()> makes[] = {
        [] {
            return Sequence::create(MoveTo::create(0.5, {100, 20}), MoveTo::create(0.5, {200, 20}));
        },
        [] {
            return Spawn::create(MoveTo::create(1, {200, 20}), DelayTime::create(0.5));
        },
    };
    for (const auto& make : makes) {
        node->stopAllActions();
        node->setPosition(10, 20);
        at_ = 0;
        bool called = false;
        // The call-back sits after the ease in an outer sequence, so it tells when the whole eased
        // action is done.
        node->runAction(Sequence::create(EaseBackOut::create(make()), CallFunc::create([&called] { called = true; })));
        until(0.75);
        // The back-out curve is at about 1.064 here. The spawn's move reaches 10 + 190 * 1.064,
        // about 212; the sequence's last part is at (1.064 - 0.5) / 0.5, about 1.128 of its own
        // length, about 213. Cutting progress off at 1 would leave both at 200.
        EXPECT_GT(node->getPosition().x, 205) << "past the end at three quarters";
        // Eased progress beyond 1 must not be taken for the end; only elapsed time finishes the
        // action.
        EXPECT_FALSE(called) << "and not finished";
        until(1);
        pos(node, 200, 20);
        EXPECT_TRUE(called);
    }
}

// Move-bys and jumps each apply only their own change since their last step: two on one node add
// up, and a node put somewhere else meanwhile (a move-to here, or the game setting its position)
// keeps that and gets what is left of both. Two-hop jumps are on the ground at their half-way mark.
TEST_F(ActionTest, MoveBysAndJumpsStackWithEachOtherAndWithWhateverElseMovesTheNode) {
    // The actions are held as factories because each pair is run twice, once undisturbed and once
    // with the node moved half-way.
    struct Stack {
        const char* name;
        std::function<Action*()> first, second;
        Vec2 sum;  // what the two move the node by together
    };
    // The inner lambda copies the offset, as it is called long after the outer one's parameter has
    // gone.
    auto moveBy = [](Vec2 by) { return [by]() -> Action* { return MoveBy::create(1, by); }; };
    // With two hops the first has just landed at half time, so the height adds nothing there and
    // the plain half of the sum can be expected.
    auto jumpBy = [](Vec2 by) { return [by]() -> Action* { return JumpBy::create(1, by, 40, 2); }; };
    const Stack stacks[] = {
        {"two move-bys", moveBy({100, 0}), moveBy({0, 60}), {100, 60}},
        {"a move-by and a jump", moveBy({100, 0}), jumpBy({-40, 20}), {60, 20}},
        {"two jumps", jumpBy({100, 0}), jumpBy({0, -60}), {100, -60}},
        {"a move-by in a sequence and a move-by",
         [] {
             return Sequence::create(MoveBy::create(1, {50, 50}));
         },
         moveBy({-20, 0}),
         {30, 50}},
    };
    for (const Stack& s : stacks) {
        for (bool movedMeanwhile : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (movedMeanwhile ? ", moved half-way" : ""));
            node->stopAllActions();
            node->setPosition(10, 20);
            at_ = 0;
            node->runAction(s.first());
            node->runAction(s.second());
            until(0.5);
            // For the move-by and the jump, the sum (60, 20) gives (40, 30) here.
            pos(node, 10 + s.sum.x / 2, 20 + s.sum.y / 2);
            if (movedMeanwhile) node->setPosition(0, 0);
            until(1);
            // After an outside move only the second half of the sum is still to come. Two move-bys
            // adding (100, 60) then end at (50, 30); actions that placed the node from a
            // remembered start would drag it back to (110, 80).
            Vec2 from = movedMeanwhile ? Vec2(0, 0) : Vec2(10, 20);
            Vec2 left = movedMeanwhile ? Vec2(s.sum.x / 2, s.sum.y / 2) : s.sum;
            pos(node, from.x + left.x, from.y + left.y);
            EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        }
    }
}

TEST_F(ActionTest, JumpsAndMovesOnOneNodeAddUp) {
    node->runAction(JumpBy::create(1, {100, 0}, 50, 1));
    node->runAction(JumpBy::create(1, {0, 100}, 20, 2));
    // Added last, so in the step at half a second the jumps apply their share first and the
    // zero-length move then has the final word, leaving exactly (0, 0).
    node->runAction(Sequence::create(DelayTime::create(0.5), MoveTo::create(0, {0, 0})));
    until(0.5);  // both jumps halfway; the second is between its two hops; then the node is put at 0,0
    pos(node, 0, 0);
    until(1);
    pos(node, 50, 0);  // what was left of both jumps after the move: +50,-50 and 0,+50
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// Tried from both states, so that simply showing the node on stop would not pass.
TEST_F(ActionTest, BlinkPutsBackWhatItFoundWhenStopped) {
    for (bool start : {true, false}) {
        node->setVisible(start);
        node->runAction(Blink::create(1, 5));
        bool flipped = false;
        // Waits for the first frame on which the blink differs from the starting state, as
        // otherwise stopping would have nothing to put back.
        for (int i = 0; i < 30 && !flipped; ++i) {
            frames(1);
            flipped = node->isVisible() != start;
        }
        // Without a flip the expectation below would hold trivially, so the test ends here
        // instead.
        ASSERT_TRUE(flipped);
        node->stopAllActions();
        EXPECT_EQ(node->isVisible(), start);
    }
}

// With no duration there is no fraction of time elapsed to work from, so each kind must go
// straight to its end state. One frame has to be enough even for several parts or rounds.
TEST_F(ActionTest, ZeroLengthActionsAreDoneOnTheirFirstStep) {
    int calls = 0;
    node->runAction(MoveTo::create(0, {5, 5}));
    node->runAction(Sequence::create(DelayTime::create(0), FadeTo::create(0, 7)));
    // All three rounds take place within the single step, as the call-back takes no time.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    node->runAction(Spawn::create(ScaleTo::create(0, 2), RotateBy::create(0, 30)));
    frames(1);
    pos(node, 5, 5);
    EXPECT_EQ(node->getOpacity(), 7);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, StoppingEverythingFromInsideOwnCallBackStopsThere) {
    int after = 0, rounds = 0;
    // The first call-back stops its own sequence as well as the two actions added after it. The
    // second must therefore never run, and the move must not take even one step.
    node->runAction(
        Sequence::create(CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })));
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
                                                               ++rounds;
                                                               node->stopAllActions();
                                                           }),
                                                           CallFunc::create([&] { ++after; }))));
    frames(30);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(rounds, 0);  // the first call-back stopped the forever one before its delay ran out
    pos(node, 10, 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // A forever loop stopping itself at the end of a round does not start another round.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++rounds; }), CallFunc::create([&] {
                             node->stopAllActions();
                             // By now the action has been stopped and its node detached, both from
                             // within its own call-back, so the step in progress has to survive
                             // that.
                             node->removeFromParent();  // and the node leaves while its action runs
                         }))));
    // Leaving the parent gives up the scene's hold on the node. This extra reference keeps it
    // alive for the checks that follow and is given back at the end.
    node->retain();
    frames(30);
    // A round takes 6 frames, so 30 frames would leave time for several more if the loop had gone
    // on.
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    node->release();
}

TEST_F(ActionTest, ADelayedJumpCountsAsRunningDuringItsDelay) {
    node->runAction(Sequence::create(DelayTime::create(1), JumpBy::create(0.5, {0, 0}, 30, 1)));
    // The sequence counts as one action from the moment it is started, so a node waiting to jump
    // is already reported as busy.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    until(0.9);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    pos(node, 10, 20);
    until(1.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, AVeryLongRepeatStaysPreciseAfterManyLoops) {
    node->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.1, {10, 0}), MoveBy::create(0.1, {-10, 0})), 4294967294u));
    // Each round takes 0.2 seconds. The whole repeat would last about 859 million seconds, where
    // neighbouring float values lie 64 seconds apart, so progress kept as a float share of the
    // total could not resolve single frames.
    until(100);  // 500 rounds
    pos(node, 10, 20);
    // Three frames into a new round is half of its first leg, so the node should be 5 to the
    // right.
    until(100.05);
    pos(node, 15, 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffStage) {
    Node* loose = Node::create();
    // No parent holds the node yet, so the test keeps its own reference until the end.
    loose->retain();
    loose->runAction(MoveBy::create(1, {50, 0}));
    frames(30);
    EXPECT_EQ(loose->getPosition().x, 0);  // not part of the running scene
    scene->addChild(loose);
    // The frames spent off stage do not count towards the action: it gets its full second only
    // from here.
    frames(60);
    EXPECT_NEAR(loose->getPosition().x, 50, 1e-3);
    loose->release();
}

}  // namespace
}  // namespace enginetest
