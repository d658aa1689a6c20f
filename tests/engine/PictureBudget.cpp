// The picture cache's budget (what it frees at a scene change) and the renderer's record of a
// frame (what a plain SDL loop sends again to draw the same picture).
#include <cstring>
#include <limits>

#include "engine/sdl/SdlRenderBackend.hpp"
#include "tests/engine/Fixture.hpp"

namespace enginetest {
namespace {

class BudgetTest : public EngineTest {
protected:
    // A scene showing the given pictures, swapped in at the next frame.
    Scene* sceneOf(std::initializer_list<const char*> files) {
        Scene* s = Scene::create();
        for (const char* f : files) s->addChild(Sprite::create(f));
        return s;
    }
    bool cached(const char* f) const { return Director::instance().textures().find(f) != nullptr; }
};

TEST_F(BudgetTest, OverBudgetASceneChangeFreesOnlyWhatTheNewSceneDoesNotShow) {
    d.textures().setBudget(16 * 16 * 4 * 2);  // two of the small pictures
    d.runWithScene(sceneOf({"red16.png", "grey16.png"}));
    frames(1);
    Sprite* kept = Sprite::create("blue16.png");  // held by the game, not by any scene
    kept->retain();
    d.replaceScene(sceneOf({"red16.png", "green16.png"}));
    frames(1);
    EXPECT_TRUE(cached("red16.png"));    // both scenes show it
    EXPECT_TRUE(cached("green16.png"));  // the new scene shows it
    EXPECT_TRUE(cached("blue16.png"));   // still held elsewhere
    EXPECT_FALSE(cached("grey16.png"));  // only the old scene showed it
    EXPECT_EQ(d.textures().bytesInUse(), size_t(16 * 16 * 4 * 3));
    kept->release();
}

TEST_F(BudgetTest, WithinBudgetEverythingStaysAndTheSettingsStoreSetsTheBudget) {
    d.runWithScene(sceneOf({"red16.png", "grey16.png"}));
    frames(1);
    d.replaceScene(sceneOf({"green16.png"}));
    frames(1);
    EXPECT_TRUE(cached("red16.png"));  // the default budget keeps a whole play
    EXPECT_TRUE(cached("grey16.png"));

    d.settings().setFloat(Director::kTextureBudgetKey, 0);
    d.replaceScene(sceneOf({"blue16.png"}));
    frames(1);
    EXPECT_EQ(d.textures().budget(), 0u);
    EXPECT_EQ(d.textures().count(), 1u);
    EXPECT_TRUE(cached("blue16.png"));

    // Whatever a hand-edited file says, the budget stays a number of bytes.
    struct Case {
        float mib;
        size_t bytes;
    } odd[] = {{-5, 0}, {3e38f, size_t(1) << 40}, {std::numeric_limits<float>::infinity(), size_t(512) << 20}};
    for (const Case& c : odd) {
        d.settings().setFloat(Director::kTextureBudgetKey, c.mib);
        d.replaceScene(sceneOf({"blue16.png"}));
        frames(1);
        EXPECT_EQ(d.textures().budget(), c.bytes) << c.mib;
    }
    d.settings().load((writable / "none.ini").string());  // no budget left behind for other tests
}

class CaptureTest : public PixelTest {};

// The recorded calls, sent again with bare SDL onto a wiped screen, draw the same pixels. (A
// turned picture is drawn by the engine's own rasteriser and recorded as the SDL call that draws
// the same triangles, which SDL fills its own way: near, not equal, so none is turned here.)
TEST_F(CaptureTest, ReplayingARecordedFrameDrawsTheSamePixels) {
    Scene* s = runScene();
    Sprite* a = Sprite::create("red16.png");
    a->setPosition(100, 100);
    a->setScale(4);
    s->addChild(a);
    Sprite* m = Sprite::create("grey16.png");
    m->setPosition(110, 110);
    m->setScale(3);
    m->setBlendFunc(BlendFunc{gl::kDstColor, gl::kZero});
    s->addChild(m);
    RenderTexture* canvas = RenderTexture::create(64, 64);
    canvas->setPosition(300, 300);
    s->addChild(canvas);
    Sprite* stamp = Sprite::create("blue16.png");
    stamp->setPosition(32, 32);

    CapturedFrame cap;
    Renderer& r = d.renderer();
    SdlRenderBackend* backend = sdlBackend(r);
    ASSERT_TRUE(backend);
    backend->setCapture(&cap);
    r.beginScreen();
    canvas->beginWithClear(0, 1, 0, 1);
    canvas->drawNode(stamp);
    canvas->end();
    s->visit(r, Affine::identity());
    r.endScreen();
    backend->setCapture(nullptr);
    Image drawn = r.readPixels(768, 1024);
    // The stamp, the two sprites, the canvas, and each sprite once more: stretched ahead to the
    // size it is drawn at.
    EXPECT_EQ(cap.draws(), 6);

    SDL_Renderer* sdl = backend->sdl();
    SDL_SetRenderDrawColor(sdl, 9, 9, 9, 255);
    SDL_RenderClear(sdl);
    canvas->clear(1, 1, 1, 1);
    cap.replay(sdl);
    Image again = r.readPixels(768, 1024);
    EXPECT_EQ(drawn.pixels, again.pixels);
    // Something was drawn at all: the red sprite under the multiply, the canvas's blue stamp.
    auto px = [&](Vec2 p) {
        Vec2 q = r.toPixels(p);
        return drawn.at(int(q.x), int(q.y));
    };
    EXPECT_GT(px({105, 105})[0], 100);
    EXPECT_EQ(px({300, 300})[2], 255);
}

}  // namespace
}  // namespace enginetest
