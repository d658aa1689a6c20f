// What a frame costs: the draws the backend is sent and the pixels they cover.
#include "Fixture.hpp"
#include "engine/sdl/SdlRenderBackend.hpp"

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

void expectRgb(Rgba got, Colour4 want) {
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
}

TEST_F(FrameCostTest, PixelsTouchedAreTheClearAndEachDrawsAreaOnTheScreen) {
    Renderer& rr = r();
    rr.setRedraws(Renderer::Redraws::Changed);
    EXPECT_EQ(rr.screenPixels(), 768u * 1024u);
    picture("red16.png", {100, 100});
    picture("green16.png", {0, 300});  // half of it off the left edge
    const uint64_t whole = 768u * 1024u + 16u * 16u + 8u * 16u;
    d.drawFrame(false);
    EXPECT_EQ(rr.drawCalls(), 2);
    EXPECT_EQ(rr.pixelsTouched(), whole);

    // The same frame again: its unchanged draws are drawn once more and the screen they leave is
    // kept (one more screen's worth of pixels copied).
    d.drawFrame(false);
    EXPECT_EQ(rr.keptDraws(), 2u);
    EXPECT_EQ(rr.drawCalls(), 2);
    EXPECT_EQ(rr.pixelsTouched(), whole + 768u * 1024u);

    // Drawing into a picture between two frames counts towards the second, which has nothing
    // else to draw.
    RenderTexture* canvas = RenderTexture::create(32, 32);
    canvas->beginWithClear(0, 0, 0, 1);
    canvas->end();
    d.drawFrame(false);
    EXPECT_EQ(rr.drawCalls(), 0);
    EXPECT_EQ(rr.pixelsTouched(), 32u * 32u);

    rr.setRedraws(Renderer::Redraws::Direct);
    d.drawFrame(false);
    EXPECT_EQ(rr.drawCalls(), 2);
    EXPECT_EQ(rr.pixelsTouched(), whole);
}

// Draws that cannot change a pixel never reach the backend; the ones that can still do.
TEST_F(FrameCostTest, EmptyCanvasesTransparentPicturesAndDrawsOffTheScreenAreLeftOut) {
    Renderer& rr = r();
    writePicture(assets / "clear8.png", 8, 8, {10, 20, 30, 0});
    auto drawsNow = [&] {
        d.drawFrame(false);
        return rr.drawCalls();
    };
    EXPECT_EQ(drawsNow(), 0);

    RenderTexture* canvas = RenderTexture::create(64, 64);
    canvas->setPosition(200, 200);
    scene->addChild(canvas);
    EXPECT_EQ(drawsNow(), 0) << "a canvas never drawn into";
    Sprite* stamp = Sprite::create("grey16.png");
    stamp->setPosition(32, 32);
    stamp->setBlendFunc(BlendFunc{gl::kDstColor, gl::kZero});
    canvas->begin();
    canvas->drawNode(stamp);
    canvas->end();
    EXPECT_EQ(drawsNow(), 1) << "the stamp into the canvas; a multiply leaves a clear canvas clear";
    EXPECT_EQ(drawsNow(), 0);
    Sprite* red = Sprite::create("red16.png");
    red->setPosition(32, 32);
    canvas->begin();
    canvas->drawNode(red);
    canvas->end();
    EXPECT_EQ(drawsNow(), 2) << "the picture into the canvas, the canvas onto the screen";
    expectRgb(screenAt({200, 200}), kRed);
    canvas->clear(0, 0, 0, 0);
    EXPECT_EQ(drawsNow(), 0) << "cleared to transparent";
    canvas->clear(0, 0, 1, 1);
    EXPECT_EQ(drawsNow(), 1) << "cleared to blue";
    canvas->removeFromParent();

    Sprite* clear = picture("clear8.png", {300, 300}, 4);
    EXPECT_EQ(drawsNow(), 0) << "a picture that is transparent all over";
    clear->setBlendFunc(BlendFunc{gl::kDstColor, gl::kZero});
    EXPECT_EQ(drawsNow(), 1) << "a multiply is drawn whatever its alpha";
    clear->removeFromParent();

    Sprite* green = picture("green16.png", {-9, 500});  // 16 wide: from -17 to -1
    EXPECT_EQ(drawsNow(), 0) << "wholly off the left edge";
    green->setPositionX(-7);
    EXPECT_EQ(drawsNow(), 1) << "one column on the screen";
    expectRgb(screenAt({0.5f, 500}), kGreen);
    green->setPosition(400, 1024 + 8.5f);
    EXPECT_EQ(drawsNow(), 0) << "wholly above the top";
}

// Pictures, canvases and the headless screen share one layout, so SDL blends them without converting.
TEST_F(FrameCostTest, PicturesAndCanvasesAreInTheScreensLayoutAndReadBackAsRgba) {
    SdlRenderBackend* b = sdlBackend(r());
    ASSERT_NE(b, nullptr);
    auto formatOf = [](Texture* t) {
        Uint32 f = 0;
        SDL_QueryTexture(reinterpret_cast<SDL_Texture*>(t->id()), &f, nullptr, nullptr, nullptr);
        return f;
    };
    EXPECT_EQ(b->screenFormat(), b->pictureFormat());
    EXPECT_EQ(formatOf(picture("red16.png", {100, 100})->getTexture()), b->pictureFormat());
    EXPECT_EQ(formatOf(RenderTexture::create(8, 8)->getTexture()), b->pictureFormat());
    Rgba px = screenAt({100, 100});
    EXPECT_EQ(px.r, 255);
    EXPECT_EQ(px.g, 0);
    EXPECT_EQ(px.a, 255);

    // A window without alpha gets pictures in its layout with alpha added.
    const Uint32 cases[][2] = {{SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888},
                               {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
                               {SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ABGR8888},
                               {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888}};
    for (auto& c : cases)
        EXPECT_EQ(SdlRenderBackend::preferredFormat(nullptr, c[0]), c[1]) << SDL_GetPixelFormatName(c[0]);
}

// A picture whose every pixel differs from its neighbours, so a stretch sampled from another
// starting point shows.
void writeNoise(const fs::path& file, int w, int h, uint8_t alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = uint8_t(x * 37 + y * 11), px[1] = uint8_t(x * 5 + y * 53), px[2] = uint8_t((x ^ y) * 29);
            px[3] = alpha;
        }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Redrawing only what changed shows, frame after frame, exactly what drawing every frame whole
// does: a small picture moving over a turned one and under stretched, mirrored, turned and
// see-through ones, a picture
// that changes size every frame, and a canvas drawn into now and then.
TEST_F(FrameCostTest, RedrawingWhatChangedGivesTheSamePixelsAsDrawingEveryFrameWhole) {
    writeNoise(assets / "noise40.png", 40, 40, 255);
    writeNoise(assets / "veil24.png", 24, 24, 140);
    Sprite* ground = picture("noise40.png", {384, 512}, 19.3f);  // the whole screen, stretched
    Sprite* under = picture("veil24.png", {180, 260}, 6.5f);     // turned, below all that moves
    under->setRotation(23);
    Sprite* mover = picture("red16.png", {100, 100}, 1.7f);
    Sprite* veil = picture("veil24.png", {300, 420}, 9.1f);  // over the mover's path, see-through
    veil->setFlippedX(true);
    Sprite* turned = picture("noise40.png", {520, 600}, 2.3f);
    turned->setRotation(17);
    Sprite* pulse = picture("veil24.png", {600, 240}, 3);
    RenderTexture* canvas = RenderTexture::create(64, 64);
    canvas->setPosition(200, 700);
    canvas->setScale(2.5f);
    scene->addChild(canvas);
    Sprite* stamp = Sprite::create("blue16.png");
    (void)ground;
    // Above everything, two upright stretched quads in one batch (as particles come), one across
    // the mover's path.
    Texture* veilPicture = d.textures().addImage("veil24.png");
    d.setOverlay([&](Renderer& rr) {
        std::vector<Vertex> v;
        for (Rect q : {Rect(250.5f, 380.25f, 130, 170), Rect(600, 40, 61, 47)}) {
            for (Vec2 c : {Vec2(q.minX(), q.maxY()), Vec2(q.maxX(), q.maxY()), Vec2(q.minX(), q.minY()),
                           Vec2(q.maxX(), q.minY())})
                v.push_back(Vertex{c, Colour4{}, Vec2(c.x > q.minX() ? 1.0f : 0.0f, c.y > q.minY() ? 1.0f : 0.0f)});
        }
        rr.drawGeometry(veilPicture, v, {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}, kBlendAlpha);
    });

    auto play = [&](Renderer::Redraws mode) {
        r().setRedraws(mode);
        canvas->clear(0, 0, 0, 0);
        std::vector<std::vector<uint8_t>> shots;
        for (int f = 0; f < 40; ++f) {
            mover->setPosition(100 + 9.25f * float(f), 100 + 8.5f * float(f));
            pulse->setScale(3 + 0.05f * float(f % 7));
            veil->setOpacity(uint8_t(f < 20 ? 255 : 180));
            if (f % 9 == 4) {
                stamp->setPosition(float(f), 32);
                canvas->begin();
                canvas->drawNode(stamp);
                canvas->end();
            }
            d.drawFrame(false);
            shots.push_back(r().readPixels(768, 1024).pixels);
        }
        return shots;
    };
    auto whole = play(Renderer::Redraws::Direct);
    auto changed = play(Renderer::Redraws::Changed);
    ASSERT_EQ(whole.size(), changed.size());
    for (size_t f = 0; f < whole.size(); ++f) EXPECT_TRUE(whole[f] == changed[f]) << "frame " << f;
    d.setOverlay(nullptr);
    // And it drew less: the last frame (the mover and the pulse) is far from a whole screen.
    EXPECT_GE(r().keptDraws(), 2u) << "the ground and the turned picture under the mover";
    EXPECT_LT(double(r().pixelsTouched()), 0.5 * double(r().screenPixels()));
}

// A picture that is clear but for a small patch in its middle, turning and gliding frame after
// frame: only about the patch is redrawn and shown, with the very pixels of whole frames.
TEST_F(FrameCostTest, ATurningPictureRedrawsOnlyAboutWhatIsInIt) {
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                const bool patch = x >= 44 && x < 52 && y >= 40 && y < 48;
                px[0] = uint8_t(x * 37), px[1] = uint8_t(y * 53), px[2] = 90, px[3] = patch ? uint8_t(120 + x) : 0;
            }
        ASSERT_EQ(IMG_SavePNG(s, (assets / "patch96.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    writeNoise(assets / "noise40.png", 40, 40, 255);
    picture("noise40.png", {384, 512}, 19.3f);  // the ground
    Sprite* turning = picture("patch96.png", {300, 400}, 1.6f);
    auto play = [&](Renderer::Redraws mode) {
        r().setRedraws(mode);
        std::vector<std::vector<uint8_t>> shots;
        uint64_t most = 0;
        for (int f = 0; f < 30; ++f) {
            turning->setRotation(7.3f * float(f));
            turning->setPosition(300 + 0.4f * float(f), 400);
            d.drawFrame(false);
            shots.push_back(r().readPixels(768, 1024).pixels);
            if (f > 2) most = std::max(most, r().pixelsTouched());
        }
        return std::make_pair(shots, most);
    };
    auto whole = play(Renderer::Redraws::Direct);
    auto changed = play(Renderer::Redraws::Changed);
    for (size_t f = 0; f < whole.first.size(); ++f) EXPECT_TRUE(whole.first[f] == changed.first[f]) << "frame " << f;
    // The patch is 13 pixels a side on the screen, at most 18 turned, its old and new places a
    // little more; the whole turned picture would be 154 to 218 pixels a side.
    EXPECT_LT(changed.second, 3u * 30u * 30u);
}

}  // namespace
}  // namespace enginetest
