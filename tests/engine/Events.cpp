// Touch and key delivery, and scene replacement at the next frame.
#include "Fixture.hpp"

namespace enginetest {
namespace {

using Phase = EventDispatcher::TouchPhase;

// Listeners write to heard as they are called, so comparing one vector checks both who heard a
// touch and in which order. The fixture's touch() runs a whole frame, so what it caused is in
// heard once it returns.
class EventTest : public EngineTest {
protected:
    Scene* scene = nullptr;
    std::vector<std::string> heard;
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // A listener on `node` that writes "name:phase:id" for what it hears.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow = false) {
        // The callbacks copy name and claim because they run after listen has returned. They
        // ignore where the touch is, so a bare node will do as the target.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The value returned is the claim: true brings this listener the later phases of that
        // touch, false ends its part in it.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            heard.push_back(name + ":began:" + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            heard.push_back(name + ":moved:" + std::to_string(t->getId()));
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            heard.push_back(name + ":ended:" + std::to_string(t->getId()));
        };
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            heard.push_back(name + ":cancelled:" + std::to_string(t->getId()));
        };
        // The listener's turn follows the node's place in the drawing order, not the moment it was
        // added.
        d.events().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Among children of equal z the later one is drawn on top, so a test that needs a node in
    // front adds it last.
    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    using V = std::vector<std::string>;
};

TEST_F(EventTest, ClaimingDecidesWhoHearsTheRestOfATouch) {
    struct Case {
        bool frontClaims, frontSwallows, backClaims;
        std::vector<std::string> want;
    };
    // Swallowing counts only together with a claim: {true, true, true} keeps the touch from back
    // altogether, while {false, true, false} still lets back hear the began. Without swallowing,
    // both may claim the same touch and both follow it to its end.
    const Case cases[] = {
        {false, false, true, {"front:began:0", "back:began:0", "back:moved:0", "back:ended:0"}},
        {true, false, false, {"front:began:0", "back:began:0", "front:moved:0", "front:ended:0"}},
        {true,
         false,
         true,
         {"front:began:0", "back:began:0", "front:moved:0", "back:moved:0", "front:ended:0", "back:ended:0"}},
        {true, true, true, {"front:began:0", "front:moved:0", "front:ended:0"}},
        {false, true, false, {"front:began:0", "back:began:0"}},
    };
    for (const Case& c : cases) {
        // Prints the three flags as digits, so a failure in the {true, false, true} case is marked
        // 101.
        SCOPED_TRACE(testing::Message() << c.frontClaims << c.frontSwallows << c.backClaims);
        Node* back = child(scene);
        Node* front = child(scene);
        listen(back, "back", c.backClaims);
        listen(front, "front", c.frontClaims, c.frontSwallows);
        heard.clear();
        touch(Phase::Began, {10, 10});
        touch(Phase::Moved, {20, 10});
        touch(Phase::Ended, {20, 10});
        EXPECT_EQ(heard, c.want);
        // Nodes left in the running scene would go on hearing and add their lines to the next
        // case.
        back->removeFromParent();
        front->removeFromParent();
    }
}

// The expected order is the drawing order reversed. Drawing goes behind, layer, low, inner,
// lowLater, high: a child with z 0 comes after its parent but before the parent's next sibling.
TEST_F(EventTest, TheFrontMostNodeHearsFirst) {
    Node* layer = child(scene);
    Node* behind = child(layer, -1);  // drawn before the layer's own picture
    Node* high = child(layer, 5);
    Node* low = child(layer, 1);
    Node* lowLater = child(layer, 1);
    Node* inner = child(low, 0);
    // Listeners are added in an order that is neither the expected one nor its reverse, so the
    // result cannot come from the order of adding. None claims or swallows, so the began reaches
    // all six.
    for (auto [n, name] : {std::pair{layer, "layer"},
                           {behind, "behind"},
                           {high, "high"},
                           {low, "low"},
                           {lowLater, "lowLater"},
                           {inner, "inner"}})
        listen(n, name, false);
    touch(Phase::Began, {10, 10});
    EXPECT_EQ(heard, (V{"high:began:0", "lowLater:began:0", "inner:began:0", "low:began:0", "layer:began:0",
                        "behind:began:0"}));
}

TEST_F(EventTest, FingersKeepTheirOwnIds) {
    listen(child(scene), "n", true);
    touch(Phase::Began, {10, 10}, 1);
    touch(Phase::Began, {50, 50}, 2);
    touch(Phase::Moved, {60, 50}, 2);
    // Finger 1 is lifted at the spot where finger 2 is now; the touch is matched by id, so finger
    // 2 keeps its claim.
    touch(Phase::Ended, {60, 50}, 1);
    touch(Phase::Moved, {60, 60}, 1);  // already lifted: nobody hears it
    touch(Phase::Cancelled, {60, 50}, 2);
    EXPECT_EQ(heard, (V{"n:began:1", "n:began:2", "n:moved:2", "n:ended:1", "n:cancelled:2"}));
    // Both an ended and a cancelled touch leave the count, and the stray move of finger 1 does not
    // bring it back.
    EXPECT_EQ(d.events().touchesDown(), 0);
}

TEST_F(EventTest, AHandlerMayRemoveItsOwnListenersAndAddOthers) {
    Node* back = child(scene);
    Node* front = child(scene);
    listen(back, "back", false);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("front:began");
        // This removes the very listener whose handler is running, so the rest of the handler must
        // still be able to run after it.
        d.events().removeEventListenersForTarget(front);
        listen(front, "added", false);
        front->removeFromParent();  // and the node goes too
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { heard.push_back("front:ended"); };
    d.events().addEventListenerWithSceneGraphPriority(l, front);
    tap({10, 10});
    // The claim returned by front brings no ended, because its listener is gone. The listener
    // added during delivery does not hear this touch, yet back still gets its turn.
    EXPECT_EQ(heard, (V{"front:began", "back:began:0"}));
    heard.clear();
    front = child(scene);
    listen(front, "again", false);
    tap({10, 10});
    // No "added" line appears here either: that listener went with the node it was tied to.
    EXPECT_EQ(heard, (V{"again:began:0", "back:began:0"}));
}

TEST_F(EventTest, TheDispatcherSwitchesOffAndOnAsAWhole) {
    Node* n = child(scene);
    listen(n, "n", true);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int code, Event*) { heard.push_back("key:" + std::to_string(code)); };
    d.events().addEventListenerWithSceneGraphPriority(keys, n);

    touch(Phase::Began, {10, 10});
    d.events().setEnabled(false);  // a hold-off while the finger is down
    touch(Phase::Ended, {10, 10});
    // The key is let go, not pressed, and its frame passes while the dispatcher is off. It is
    // dropped rather than kept: after switching on again, only the second key is heard.
    d.queueKey(kKeyBack, false);
    frames(1);
    EXPECT_EQ(heard, V{"n:began:0"});
    d.events().setEnabled(true);
    d.queueKey(kKeyBack, false);
    frames(1);
    EXPECT_EQ(heard, (V{"n:began:0", "key:6"}));
}

TEST_F(EventTest, AStaleClaimDoesNotOutliveAHoldOff) {
    bool claim = true;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("began");
        return claim;
    };
    l->onTouchEnded = [&](Touch*, Event*) { heard.push_back("ended"); };
    d.events().addEventListenerWithSceneGraphPriority(l, child(scene));
    touch(Phase::Began, {10, 10});
    d.events().setEnabled(false);
    touch(Phase::Ended, {10, 10});  // lost in the hold-off
    d.events().setEnabled(true);
    // The handler reads claim by reference, so the second touch, with the same id 0, is refused.
    // An ended heard now could only come from the first touch's claim.
    claim = false;
    tap({10, 10});
    EXPECT_EQ(heard, (V{"began", "began"}));
}

TEST_F(EventTest, ABeganHandlerReturningFalseGetsNothingMore) {
    listen(child(scene), "n", false);
    touch(Phase::Began, {10, 10});
    touch(Phase::Moved, {20, 10});
    touch(Phase::Ended, {20, 10});
    EXPECT_EQ(heard, V{"n:began:0"});
}

TEST_F(EventTest, OnlyTheRunningScenesNodesHear) {
    Scene* other = Scene::create();
    // Neither this scene nor the loose node below has an owner, so the test holds them through the
    // frames that tap runs and releases them at the end.
    other->retain();
    listen(child(other), "other", true);
    Node* loose = Node::create();
    loose->retain();
    listen(loose, "loose", true);
    listen(child(scene), "mine", false);
    tap({10, 10});
    EXPECT_EQ(heard, V{"mine:began:0"});
    other->release();
    loose->release();
}

TEST_F(EventTest, ReplacementTakesEffectAtTheNextFrame) {
    Node* n = child(scene);
    // The timer is due after 0.5 s, well within the 60 frames run at the end, so it would show in
    // heard if it outlived its scene.
    n->scheduleOnce([&] { heard.push_back("old timer"); }, 0.5f, "t");
    n->runAction(MoveBy::create(1, {100, 0}));
    listen(n, "old", true);
    Scene* next = Scene::create();
    Node* m = child(next);
    listen(m, "new", false);

    Scene* seenInHandler = nullptr;
    bool nodeRunningAfter = false;
    auto* asker = EventListenerTouchOneByOne::create();
    asker->onTouchBegan = [&](Touch*, Event*) {
        d.events().setEnabled(false);  // a hold-off that the old scene never lifts
        d.replaceScene(next);
        seenInHandler = d.getRunningScene();
        n->setPosition(5, 5);  // the old scene is still whole
        nodeRunningAfter = n->isRunning();
        return true;
    };
    d.events().addEventListenerWithSceneGraphPriority(asker, n);
    // Makes sure there is a timer to lose, so that the count of 0 after the change means
    // something.
    size_t timersBefore = d.scheduler().count();
    EXPECT_GE(timersBefore, 1u);

    touch(Phase::Began, {10, 10});  // the asking frame
    EXPECT_EQ(seenInHandler, scene);
    EXPECT_TRUE(nodeRunningAfter);
    EXPECT_EQ(d.getRunningScene(), scene);
    frames(1);  // the new scene starts
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_TRUE(d.events().isEnabled());
    EXPECT_EQ(d.scheduler().count(), 0u);
    EXPECT_EQ(d.actions().totalActions(), 0u);
    // The old scene had two listeners on n, "old" and the asker; the one left is "new".
    EXPECT_EQ(d.events().listenerCount(), 1u);  // only the new scene's
    heard.clear();
    tap({10, 10});
    frames(60);
    EXPECT_EQ(heard, V{"new:began:0"});
}

// Once a scene change has been asked for, the scene it leaves runs none of its timers and actions
// any more, also later in that same frame, and a second change asked for before the first has
// landed is dropped: whichever part of the frame asks first, its scene is the one that comes.
TEST_F(EventTest, OnceAChangeIsAskedForTheLeavingSceneRunsNothingMoreAndTheFirstWins) {
    using Ask = std::function<void()>;
    struct Case {
        const char* asker;
        // Makes `ask` run in the next frame; an action runs `rest` after it in its sequence.
        std::function<void(Node*, Ask ask, Ask rest)> plant;
        // False for the action: timers run before actions in a frame, so a timer planted there
        // would rightly fire before the change is asked for.
        bool timerAfter;  // timers still come after it in that frame
    };
    const std::vector<Case> cases = {
        {"main-thread call", [this](Node*, Ask ask, Ask) { d.runOnMainThread(ask); }, true},
        {"touch handler",
         [this](Node* n, Ask ask, Ask) {
             auto* l = EventListenerTouchOneByOne::create();
             l->onTouchBegan = [ask](Touch*, Event*) {
                 ask();
                 return false;
             };
             d.events().addEventListenerWithSceneGraphPriority(l, n);
             // Only queued here; it is delivered in the frame the test runs after planting
             // everything else.
             d.queueTouch(Phase::Began, 0, d.getOpenGLView()->designToView({10, 10}));
         },
         true},
        {"timer", [](Node* n, Ask ask, Ask) { n->scheduleOnce(ask, 0, "asker"); }, true},
        {"action call-back",
         [](Node* n, Ask ask, Ask rest) {
             // Both calls are instant, so rest would follow ask within the same step if the
             // sequence were not stopped.
             n->runAction(Sequence::create(CallFunc::create(ask), CallFunc::create(rest)));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asker);
        // Each case starts from a fresh scene, as the one before ended with its own replacement
        // running.
        Scene* old = Scene::create();
        d.replaceScene(old);
        frames(1);
        ASSERT_EQ(d.getRunningScene(), old);
        Node* n = child(old);
        // A grandchild on another branch than n shows that the whole scene stops, not just the
        // asking node.
        Node* deep = child(child(old));
        Scene* first = Scene::create();
        Scene* second = Scene::create();  // never shown, so gone after the frame
        bool firstRuns = false;
        child(first)->scheduleOnce([&] { firstRuns = true; }, 0, "mine");

        std::vector<std::string> ran;
        // Builds a call-back that must not run. If it did, its name would land in ran and its
        // request for second would test that the first change wins. It copies name, which is gone
        // once late returns.
        auto late = [&, second](const char* name) {
            return [&ran, name, second, this] {
                ran.push_back(name);
                d.replaceScene(second);
            };
        };
        // The asker is planted before the late timers and actions, so that they come after it in
        // the frame.
        c.plant(
            n,
            [this, first] {
                d.replaceScene(first);
                d.replaceScene(Scene::create());  // asked for at once after: dropped as well
            },
            late("rest of the sequence"));
        if (c.timerAfter) deep->scheduleOnce(late("timer"), 0, "late");
        n->runAction(CallFunc::create(late("next action")));
        if (c.timerAfter) deep->runAction(CallFunc::create(late("action elsewhere")));
        frames(1);
        EXPECT_EQ(d.getRunningScene(), old) << "the change lands at the next frame";
        EXPECT_EQ(ran, std::vector<std::string>{});
        frames(1);
        EXPECT_EQ(d.getRunningScene(), first);
        // The timer has no delay, so it fires in the same frame in which its scene takes over.
        EXPECT_TRUE(firstRuns) << "the new scene's own timers run as ever";
        EXPECT_EQ(ran, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace enginetest
