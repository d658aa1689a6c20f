// Timers by key, their lifetime with their node, and the queue other threads post into.
#include <thread>

#include "Fixture.hpp"

namespace enginetest {
namespace {

class SchedulerTest : public EngineTest {
protected:
    Scene* scene = nullptr;
    Node* node = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // The frame (counted from 1) at which each call came.
    std::vector<uint64_t> calls;
    std::function<void()> record() {
        return [this] { calls.push_back(d.frameCount()); };
    }
};

TEST_F(SchedulerTest, AskingAgainForAPendingOneShotKeepsTheFirstTime) {
    int second = 0;
    node->scheduleOnce(record(), 1.0f, "later");
    frames(30);
    node->scheduleOnce([&] { ++second; }, 1.0f, "later");
    EXPECT_TRUE(node->isScheduled("later"));
    frames(120);
    EXPECT_EQ(calls, std::vector<uint64_t>{60});
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(node->isScheduled("later"));
    // Once it has run, the same key can be asked for again.
    node->scheduleOnce([&] { ++second; }, 0, "later");
    frames(1);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, IntervalsRepeatAndCancelStops) {
    node->schedule(record(), 0.25f, "tick");
    frames(60);
    EXPECT_EQ(calls, (std::vector<uint64_t>{15, 30, 45, 60}));
    node->unschedule("tick");
    node->scheduleOnce(record(), 0.1f, "never");
    node->unschedule("never");
    frames(60);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FALSE(node->isScheduled("tick"));
}

// A timer counts from the frame after the one that asked for it, whichever part of the frame
// asked: an input handler, a timer or an action's call-back. Delay 0 is the next frame.
TEST_F(SchedulerTest, TimersCountFromTheNextFrameWhoeverAsks) {
    frames(10);
    const std::vector<std::pair<const char*, std::function<void(std::function<void()>)>>> askers = {
        {"between frames", [](std::function<void()> ask) { ask(); }},
        {"main-thread call",
         [this](std::function<void()> ask) {
             d.runOnMainThread(ask);
             frames(1);
         }},
        {"touch handler",
         [this](std::function<void()> ask) {
             auto* l = EventListenerTouchOneByOne::create();
             l->onTouchBegan = [ask](Touch*, Event*) {
                 ask();
                 return false;
             };
             d.events().addEventListenerWithSceneGraphPriority(l, node);
             touch(EventDispatcher::TouchPhase::Began, {10, 10});
             d.events().removeEventListener(l);
         }},
        {"timer",
         [this](std::function<void()> ask) {
             node->scheduleOnce(ask, 0, "asker");
             frames(1);
         }},
        {"action call-back",
         [this](std::function<void()> ask) {
             node->runAction(CallFunc::create(ask));
             frames(1);
         }},
    };
    for (auto& [name, asker] : askers) {
        SCOPED_TRACE(name);
        for (float delay : {0.0f, 1.0f}) {
            calls.clear();
            uint64_t asked = 0;
            asker([&, delay] {
                asked = d.frameCount();
                node->scheduleOnce(record(), delay, "t");
            });
            frames(70);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0] - asked, delay == 0 ? 1u : 60u) << "delay " << delay;
        }
    }
}

TEST_F(SchedulerTest, ANodesTimersAndActionsDieWithIt) {
    size_t timers = d.scheduler().count();
    Node* a = Node::create();
    Node* b = Node::create();
    for (Node* n : {a, b}) {
        scene->addChild(n);
        n->scheduleOnce(record(), 0.5f, "once");
        n->schedule(record(), 0.1f, "every");
        n->scheduleUpdate();
        n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    }
    EXPECT_EQ(d.scheduler().count(), timers + 6);
    a->removeFromParent();  // with clean-up
    b->retain();
    b->removeFromParentAndCleanup(false);  // kept, then destroyed
    EXPECT_EQ(d.scheduler().count(), timers + 3);
    b->release();
    frames(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(d.scheduler().count(), timers);
    EXPECT_EQ(d.actions().totalActions(), 0u);
}

TEST_F(SchedulerTest, CallsFromOtherThreadsRunAtTheNextFrameStartInOrder) {
    std::vector<int> seen;
    bool timerSawThem = false;
    node->scheduleOnce([&] { timerSawThem = seen.size() == 200; }, 0, "check");
    std::thread poster([&] {
        for (int i = 0; i < 200; ++i) d.runOnMainThread([&seen, i] { seen.push_back(i); });
    });
    poster.join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(d.pendingMainThreadCalls(), 200u);
    // A call posted by a call waits for the frame after.
    d.runOnMainThread([&] { d.runOnMainThread([&] { seen.push_back(-1); }); });
    frames(1);
    ASSERT_EQ(seen.size(), 200u);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(seen[size_t(i)], i);
    EXPECT_TRUE(timerSawThem);
    frames(1);
    EXPECT_EQ(seen.back(), -1);
}

// One frame in its order: calls from other threads, input, due timers, actions, then drawing (and
// the work that waits for it). All of it was asked for before the frame.
TEST_F(SchedulerTest, AFrameRunsQueuedCallsInputTimersActionsThenDraws) {
    std::vector<std::string> order;
    auto note = [&order](const char* what) { return [&order, what] { order.push_back(what); }; };
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        order.push_back("input");
        return false;
    };
    d.events().addEventListenerWithSceneGraphPriority(l, node);
    // Asked for in the opposite order, so the order seen is the frame's own.
    d.queueAfterRender(note("drawn"));
    node->runAction(CallFunc::create(note("action")));
    node->scheduleOnce(note("timer"), 0, "t");
    d.queueTouch(EventDispatcher::TouchPhase::Began, 0, d.getOpenGLView()->designToView({10, 10}));
    d.runOnMainThread(note("main-thread call"));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"main-thread call", "input", "timer", "action", "drawn"}));
}

TEST_F(SchedulerTest, NothingRunsWhileTheLoopIsStopped) {
    node->scheduleOnce(record(), 0, "t");
    node->runAction(MoveBy::create(1, {60, 0}));
    d.stopAnimation();
    frames(30);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(node->getPosition().x, 0);
    d.startAnimation();
    frames(1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_NEAR(node->getPosition().x, 1, 1e-3);
}

}  // namespace
}  // namespace enginetest
