// What happens at the edges of a frame in which a scene change is asked for: input queued behind
// the asking touch reaches the new scene (or nobody), never the scene that is leaving; a second
// change asked for in the same frame is dropped, and the trace says so.
#include "tests/engine/Fixture.hpp"

namespace enginetest {
namespace {

using Phase = EventDispatcher::TouchPhase;

// A scene whose one full-screen node notes every touch and key it hears.
struct Listening {
    Ptr<Scene> keep = Scene::create();  // alive until it is asked for
    Scene* scene = keep.get();
    std::vector<std::string> heard;
    explicit Listening(Director& d, std::function<void()> onFirstTouch = nullptr) {
        Node* n = Node::create();
        n->setContentSize(Size(768, 1024));
        scene->addChild(n);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this, onFirstTouch](Touch* t, Event*) {
            heard.push_back("began " + std::to_string(t->getId()));
            if (onFirstTouch && heard.size() == 1) onFirstTouch();
            return true;
        };
        touches->onTouchEnded = [this](Touch* t, Event*) { heard.push_back("ended " + std::to_string(t->getId())); };
        d.events().addEventListenerWithSceneGraphPriority(touches, n);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](int code, Event*) { heard.push_back("key " + std::to_string(code)); };
        d.events().addEventListenerWithSceneGraphPriority(keys, n);
    }
};

class FrameEdges : public EngineTest {};

TEST_F(FrameEdges, InputBehindASceneChangeGoesToTheNewSceneNeverToTheLeavingOne) {
    Listening next(d);
    Listening old(d, [&] { d.replaceScene(next.scene); });
    d.runWithScene(old.scene);
    frames(1);
    // One frame's worth of input: the first touch asks for the change, the rest comes after it.
    auto view = [&](Vec2 p) { return d.getOpenGLView()->designToView(p); };
    d.queueTouch(Phase::Began, 1, view({100, 100}));
    d.queueTouch(Phase::Ended, 1, view({100, 100}));
    d.queueTouch(Phase::Began, 2, view({200, 200}));
    d.queueKey(kKeyBack, false);
    frames(1);
    EXPECT_EQ(old.heard, std::vector<std::string>{"began 1"});
    EXPECT_TRUE(next.heard.empty());
    frames(1);
    ASSERT_EQ(d.getRunningScene(), next.scene);
    // The first finger went down on the old scene: its lift is nobody's. The second finger and
    // the key are the new scene's.
    EXPECT_EQ(next.heard, (std::vector<std::string>{"began 2", "key 6"}));
    EXPECT_EQ(old.heard, std::vector<std::string>{"began 1"});
}

TEST_F(FrameEdges, ASecondChangeInOneFrameIsDroppedWithATraceLine) {
    std::vector<std::string> traced;
    setTraceSink([&](const std::string& line) { traced.push_back(line); });
    auto named = [](const char* name) {
        Scene* s = Scene::create();
        Layer* l = Layer::create();
        l->setName(name);
        s->addChild(l);
        return s;
    };
    d.runWithScene(named("Old_screen"));
    frames(1);
    Scene* first = named("First_screen");
    d.replaceScene(first);
    d.replaceScene(named("Second_screen"));
    frames(1);
    setTraceSink(nullptr);
    EXPECT_EQ(d.getRunningScene(), first);
    EXPECT_EQ(traced, (std::vector<std::string>{
                          "[scene] run Old_screen scaleY=1.00", "[scene] replace First_screen scaleY=1.00",
                          "[scene] drop Second_screen scaleY=1.00 (already changing to First_screen)"}));
}

}  // namespace
}  // namespace enginetest
