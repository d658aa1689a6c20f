// What a frame costs: the draws the backend is sent and the pixels they cover.
#include "Fixture.hpp"

namespace enginetest {
namespace {

class FrameCostTest : public PixelTest {
protected:
    Scene* scene = nullptr;
    void SetUp() override {
        PixelTest::SetUp();
        scene = runScene();
    }
    Sprite* picture(const char* file, Vec2 at, float scale = 1) {
        Sprite* s = Sprite::create(file);
        s->setPosition(at);
        s->setScale(scale);
        scene->addChild(s);
        return s;
    }
    Renderer& r() { return d.renderer(); }
};

TEST_F(FrameCostTest, PixelsTouchedAreTheClearAndEachDrawsAreaOnTheScreen) {
    Renderer& rr = r();
    EXPECT_EQ(rr.screenPixels(), 768u * 1024u);
    picture("red16.png", {100, 100}, 4);  // 64 x 64
    picture("green16.png", {0, 300}, 4);  // half of it off the left edge
    d.drawFrame(false);
    EXPECT_EQ(rr.drawCalls(), 2);
    EXPECT_EQ(rr.pixelsTouched(), 768u * 1024u + 64u * 64u + 32u * 64u);

    // Drawing into a picture between two frames counts towards the second.
    RenderTexture* canvas = RenderTexture::create(32, 32);
    canvas->beginWithClear(0, 0, 0, 1);
    canvas->end();
    d.drawFrame(false);
    EXPECT_EQ(rr.drawCalls(), 2);
    EXPECT_EQ(rr.pixelsTouched(), 768u * 1024u + 64u * 64u + 32u * 64u + 32u * 32u);
}

}  // namespace
}  // namespace enginetest
