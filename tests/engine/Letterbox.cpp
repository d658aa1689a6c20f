// The design area kept in shape in any window: where it sits, touches through it, and the bars.
#include "Fixture.hpp"

namespace enginetest {
namespace {

class LetterboxTest : public PixelTest {
protected:
    void startBoxed(int w, int h) {
        startView(w, h, true);
        d.getOpenGLView()->setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
    }
};

TEST(LetterboxFit, TheDesignAreaIsAsLargeAsTheViewAllowsAndCentred) {
    struct Case {
        float w, h;
        Rect want;
    } cases[] = {
        {768, 1024, {0, 0, 768, 1024}},     // the design size itself
        {1280, 720, {370, 0, 540, 720}},    // landscape: bars left and right
        {600, 1200, {0, 200, 600, 800}},    // tall: bars above and below
        {1920, 1080, {555, 0, 810, 1080}},  // a wide full screen
        {384, 512, {0, 0, 384, 512}},       // smaller, same shape
    };
    for (const Case& c : cases) {
        Rect r = fitDesignArea({768, 1024}, {c.w, c.h}, ResolutionPolicy::ShowAll);
        EXPECT_FLOAT_EQ(r.minX(), c.want.minX()) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.minY(), c.want.minY()) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.size.width, c.want.size.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.size.height, c.want.size.height) << c.w << "x" << c.h;
    }
    // Exact fit always fills the view.
    Rect all = fitDesignArea({768, 1024}, {1280, 720}, ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(all.size.width, 1280);
    EXPECT_FLOAT_EQ(all.size.height, 720);
}

TEST_F(LetterboxTest, TouchesLandWhereDrawnAndTheBarsAreNotTheGame) {
    startBoxed(1280, 720);
    View* v = d.getOpenGLView();
    // Corners of the design area and its middle map both ways through the box.
    for (Vec2 p : {Vec2(0, 0), Vec2(768, 1024), Vec2(384, 512), Vec2(100, 900)}) {
        Vec2 px = v->designToView(p);
        EXPECT_TRUE(v->onDesignArea(px));
        Vec2 back = v->viewToDesign(px);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    EXPECT_NEAR(v->designToView({0, 1024}).x, 370, 1e-3);
    EXPECT_FALSE(v->onDesignArea({10, 360}));    // the left bar
    EXPECT_FALSE(v->onDesignArea({1270, 360}));  // the right bar

    // A picture drawn at the design area's middle shows at the window's middle; the bars keep
    // their colour even under a picture that spills over the design area's edge.
    v->setBarColour(kGreen);
    Scene* scene = runScene();
    Sprite* mid = Sprite::create("red16.png");
    mid->setPosition(384, 512);
    scene->addChild(mid);
    Sprite* spill = Sprite::create("blue16.png");
    spill->setPosition(0, 512);
    spill->setScale(8);
    scene->addChild(spill);
    d.drawFrame(false);
    Renderer& r = d.renderer();
    Image s = r.readPixels(r.outputWidth(), r.outputHeight());
    auto at = [&](int x, int y) {
        const uint8_t* px = s.at(x, y);
        return Rgba{px[0], px[1], px[2], px[3]};
    };
    EXPECT_EQ(at(640, 360).r, 255);               // the red picture
    EXPECT_EQ(at(360, 360).g, 255);               // the bar beside the blue spill
    EXPECT_EQ(at(380, 360).b, 255);               // the spill inside the design area
    EXPECT_EQ(at(1275, 10).g, 255);               // the far bar
    EXPECT_EQ(at(600, 30).r + at(600, 30).g, 0);  // the design area's own black
}

}  // namespace
}  // namespace enginetest
