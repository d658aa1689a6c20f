// The software screen's own triangle rasteriser: which pixels a triangle takes, and how each
// blend mixes a picture into them.
#include "engine/sdl/SoftRaster.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using namespace engine;
using namespace engine::raster;

struct Buffer {
    std::vector<uint32_t> px;
    Pixels view;
    Buffer(int w, int h, uint32_t fill, bool alpha = true) : px(size_t(w) * size_t(h), fill) {
        view = Pixels{px.data(), w, h, w, alpha};
    }
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(view.w) + size_t(x)]; }
};

Vertex corner(float x, float y, float u, float v, Colour4 c = {}) { return Vertex{Vec2(x, y), c, Vec2(u, v)}; }

// A quad turned by some angle, as two triangles sharing a diagonal, added onto black with a
// picture of 1s: every pixel inside is taken once, none twice, and none far outside.
TEST(SoftRaster, TwoTrianglesSharingAnEdgeTakeEachPixelOnce) {
    Buffer one(1, 1, 0xff010101);
    for (float angle : {0.0f, 0.1f, 0.7f, 1.3f, 2.9f}) {
        Buffer screen(64, 64, 0xff000000);
        Vec2 centre(31.3f, 30.8f);
        auto at = [&](float dx, float dy) {
            return Vec2(centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                        centre.y + dx * std::sin(angle) + dy * std::cos(angle));
        };
        Vec2 p[4] = {at(-17, 11), at(19, 11), at(-17, -9.5f), at(19, -9.5f)};
        std::vector<Vertex> v;
        for (const Vec2& q : p) v.push_back(corner(q.x, q.y, 0.5f, 0.5f));
        const int idx[6] = {0, 1, 2, 1, 3, 2};
        ASSERT_TRUE(drawTriangles(screen.view, Clip{0, 0, 64, 64}, one.view, v.data(), 4, idx, 6, Blend::Add, true));
        int taken = 0;
        for (uint32_t c : screen.px) {
            ASSERT_LE(c & 0xff, 1u) << "a pixel drawn twice at angle " << angle;
            taken += int(c & 0xff);
        }
        EXPECT_NEAR(taken, 36.0 * 20.5, 36.0 + 20.5) << "angle " << angle;  // the quad's area, give or take its rim
    }
}

// Each blend on one pixel, a picture pixel of half-covering red (in ARGB), under a colour that
// keeps it whole; the target's layout without alpha counts as opaque.
TEST(SoftRaster, EachBlendMixesAsItsFactorsSay) {
    struct Case {
        Blend blend;
        uint32_t target, want;
        bool alpha;
    };
    const Case cases[] = {
        {Blend::Alpha, 0xff0000ff, 0xff800080, true},     // half red over blue
        {Blend::Alpha, 0x00000000, 0x80800000, true},     // over nothing: half covered
        {Blend::Add, 0xff202020, 0xffa02020, true},       // red scaled by its alpha, added
        {Blend::Add, 0xfff02020, 0xffff2020, true},       // clamped
        {Blend::Modulate, 0xff808080, 0xff800000, true},  // target times picture
        {Blend::Multiply, 0xff808080, 0xffc04040, true},  // times picture where covered, kept where not
        {Blend::None, 0xff123456, 0x80ff0000, true},      // replaced, alpha and all
        {Blend::None, 0xff123456, 0xffff0000, false},     // a target without alpha stays opaque
    };
    Buffer picture(1, 1, 0x80ff0000);
    for (const Case& c : cases) {
        Buffer screen(4, 4, c.target, c.alpha);
        Vertex v[3] = {corner(0, 0, 0, 0), corner(4, 0, 1, 0), corner(0, 4, 0, 1)};
        const int idx[3] = {0, 1, 2};
        ASSERT_TRUE(drawTriangles(screen.view, Clip{0, 0, 4, 4}, picture.view, v, 3, idx, 3, c.blend, true));
        uint32_t got = screen.at(0, 0);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(int((got >> shift) & 0xff), int((c.want >> shift) & 0xff), 1)
                << "blend " << int(c.blend) << " target " << std::hex << c.target << " got " << got;
    }
}

// The triangle's colour multiplies the picture (red in the layout's own place), the clip limits
// it, and corners of different colours are left to the caller with nothing drawn.
TEST(SoftRaster, ColourClipAndMixedCorners) {
    Buffer white(2, 2, 0xffffffff);
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    auto quad = [&](Colour4 c) {
        return std::vector<Vertex>{corner(0, 8, 0, 1, c), corner(8, 8, 1, 1, c), corner(0, 0, 0, 0, c),
                                   corner(8, 0, 1, 0, c)};
    };
    Buffer screen(8, 8, 0xff000000);
    auto red = quad(Colour4{255, 0, 0, 255});
    ASSERT_TRUE(drawTriangles(screen.view, Clip{2, 2, 5, 8}, white.view, red.data(), 4, idx, 6, Blend::Alpha, true));
    EXPECT_EQ(screen.at(3, 3), 0xffff0000u);
    EXPECT_EQ(screen.at(1, 3), 0xff000000u) << "left of the clip";
    EXPECT_EQ(screen.at(6, 6), 0xff000000u) << "right of the clip";
    Buffer abgr(8, 8, 0xff000000);
    ASSERT_TRUE(drawTriangles(abgr.view, Clip{0, 0, 8, 8}, white.view, red.data(), 4, idx, 6, Blend::Alpha, false));
    EXPECT_EQ(abgr.at(3, 3), 0xff0000ffu) << "red is the low byte in a layout that starts with blue";

    auto mixed = red;
    mixed[3].colour = Colour4{0, 255, 0, 255};
    Buffer untouched(8, 8, 0xff000000);
    EXPECT_FALSE(
        drawTriangles(untouched.view, Clip{0, 0, 8, 8}, white.view, mixed.data(), 4, idx, 6, Blend::Alpha, true));
    for (uint32_t c : untouched.px) EXPECT_EQ(c, 0xff000000u);
}

// A turned, magnified picture of noise drawn whole, then again under clips that start anywhere
// (as an area of the screen is redrawn alone): inside each clip every pixel takes the same picture
// pixel as in the whole draw, outside it none is touched.
TEST(SoftRaster, APixelTakesTheSamePicturePixelUnderAnyClip) {
    Buffer noise(97, 89, 0);
    uint32_t seed = 7;
    for (uint32_t& p : noise.px) {
        seed = seed * 1664525u + 1013904223u;
        p = 0xff000000u | (seed >> 8);
    }
    const float angle = 0.31f;
    Vec2 centre(81.4f, 77.9f);
    auto at = [&](float dx, float dy) {
        return Vec2(centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                    centre.y + dx * std::sin(angle) + dy * std::cos(angle));
    };
    const std::vector<Vertex> v{corner(at(-61, 52).x, at(-61, 52).y, 0, 1), corner(at(63, 52).x, at(63, 52).y, 1, 1),
                                corner(at(-61, -57).x, at(-61, -57).y, 0, 0),
                                corner(at(63, -57).x, at(63, -57).y, 1, 0)};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    Buffer whole(160, 160, 0xff000000);
    ASSERT_TRUE(drawTriangles(whole.view, Clip{0, 0, 160, 160}, noise.view, v.data(), 4, idx, 6, Blend::None, true));
    std::vector<Clip> clips;
    for (int x = 1; x < 150; x += 3) clips.push_back(Clip{x, 0, 160, 160});  // cut on the left
    for (int y = 1; y < 150; y += 7) clips.push_back(Clip{0, y, 160, 160});  // and from the top
    for (int k = 0; k < 40; ++k)
        clips.push_back(
            Clip{(k * 37) % 130, (k * 53) % 130, (k * 37) % 130 + 9 + k, (k * 53) % 130 + 30});  // small areas
    for (const Clip& c : clips) {
        Buffer part(160, 160, 0xff000000);
        ASSERT_TRUE(drawTriangles(part.view, c, noise.view, v.data(), 4, idx, 6, Blend::None, true));
        int differ = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x) {
                bool in = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                differ += part.at(x, y) != (in ? whole.at(x, y) : 0xff000000u);
            }
        EXPECT_EQ(differ, 0) << "clip " << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

// Spans drawn eight pixels at a time give exactly the pixels drawn one at a time: a turned picture
// of every kind of alpha (none, whole, in between), under every kind of colour, over a target of
// noise with and without alpha, and spans of every length.
TEST(SoftRaster, EightAtATimeGivesThePixelsOfOneAtATime) {
    uint32_t seed = 11;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    Buffer picture(53, 41, 0);
    for (uint32_t& p : picture.px) {
        uint32_t a = next() % 3 == 0 ? 0 : next() % 2 ? 255 : next() & 255;
        p = a << 24 | (next() & 0xffffff);
    }
    const Colour4 colours[] = {{255, 255, 255, 255}, {255, 255, 255, 120}, {200, 90, 255, 255}, {10, 250, 128, 77}};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    for (bool alpha : {true, false})
        for (const Colour4& c : colours)
            for (float angle : {0.0f, 0.4f, 2.2f}) {
                Vec2 centre(60.3f, 50.6f);
                auto at = [&](float dx, float dy) {
                    return Vec2(centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                                centre.y + dx * std::sin(angle) + dy * std::cos(angle));
                };
                std::vector<Vertex> v{
                    corner(at(-47, 33).x, at(-47, 33).y, 0, 1, c), corner(at(45, 33).x, at(45, 33).y, 1, 1, c),
                    corner(at(-47, -38).x, at(-47, -38).y, 0, 0, c), corner(at(45, -38).x, at(45, -38).y, 1, 0, c)};
                Buffer one(120, 100, 0, alpha), eight(120, 100, 0, alpha);
                for (size_t i = 0; i < one.px.size(); ++i) one.px[i] = eight.px[i] = next() | (next() << 24);
                useVectors(false);
                ASSERT_TRUE(drawTriangles(one.view, Clip{0, 0, 120, 100}, picture.view, v.data(), 4, idx, 6,
                                          Blend::Alpha, true));
                useVectors(true);
                ASSERT_TRUE(drawTriangles(eight.view, Clip{0, 0, 120, 100}, picture.view, v.data(), 4, idx, 6,
                                          Blend::Alpha, true));
                int differ = 0;
                for (size_t i = 0; i < one.px.size(); ++i) differ += one.px[i] != eight.px[i];
                EXPECT_EQ(differ, 0) << "alpha " << alpha << " colour " << int(c.r) << "," << int(c.g) << ","
                                     << int(c.b) << "," << int(c.a) << " angle " << angle;
            }
}

// A picture copied at its own size with straight alpha takes the very pixels SDL's software
// renderer gives it, into a screen with alpha and one without, at every alpha and row length.
TEST(SoftRaster, ACopyBlendsAsSdlsSoftwareRendererDoes) {
    uint32_t seed = 5;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8 | (seed & 0xff000000u);
    };
    const int w = 37, h = 9;
    for (Uint32 layout : {Uint32(SDL_PIXELFORMAT_ARGB8888), Uint32(SDL_PIXELFORMAT_RGB888)}) {
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w + 4, h, 32, layout);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        std::vector<uint32_t> picture(size_t(w) * h), before(size_t(w + 4) * h);
        for (size_t i = 0; i < picture.size(); ++i) {
            uint32_t a = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : (next() >> 24);
            picture[i] = a << 24 | (next() & 0xffffff);
        }
        for (uint32_t& p : before) p = next();
        SDL_UpdateTexture(t, nullptr, picture.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        auto* px = static_cast<uint32_t*>(screen->pixels);
        for (int y = 0; y < h; ++y) std::memcpy(px + y * screen->pitch / 4, &before[size_t(y) * (w + 4)], (w + 4) * 4);
        SDL_Rect to{3, 0, w, h};
        SDL_RenderCopy(r, t, nullptr, &to);
        SDL_RenderFlush(r);
        Buffer ours(w + 4, h, 0);
        ours.px = before;
        ours.view.data = ours.px.data();
        Buffer from(w, h, 0);
        from.px = picture;
        from.view.data = from.px.data();
        for (bool vectors : {true, false}) {
            Buffer mine = ours;
            mine.view.data = mine.px.data();
            useVectors(vectors);
            blendCopy(mine.view, 3, 0, from.view, 0, 0, w, h);
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w + 4; ++x) differ += mine.at(x, y) != px[y * screen->pitch / 4 + x];
            EXPECT_EQ(differ, 0) << SDL_GetPixelFormatName(layout) << (vectors ? " eight at a time" : " one at a time");
        }
        useVectors(true);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(screen);
    }
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// Pictures with clear pixels around what is in them: a soft ring (a bubble), a thin slanted
// stroke, one pixel in a corner, specks strewn about, nothing at all, and no clear pixel at all.
struct OutlineFixture {
    const char* name;
    int w, h;
    std::vector<uint32_t> px;
    Pixels view() const { return Pixels{const_cast<uint32_t*>(px.data()), w, h, w, true}; }
    uint32_t at(int x, int y) const { return px[size_t(y * w + x)]; }
};

std::vector<OutlineFixture> outlineFixtures() {
    std::vector<OutlineFixture> all;
    uint32_t seed = 3;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    auto make = [&](const char* name, int w, int h, auto alphaAt) {
        std::vector<uint32_t> px(size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[size_t(y * w + x)] = uint32_t(alphaAt(x, y)) << 24 | (next() & 0xffffff);
        all.push_back({name, w, h, std::move(px)});
    };
    make("ring", 48, 48, [](int x, int y) {
        double r = std::hypot(x + 0.5 - 24, y + 0.5 - 24);
        return r > 21.7 ? 0 : r > 20 ? 90 : r > 16 ? 255 : 40;
    });
    make("stroke", 40, 30, [](int x, int y) { return std::abs(3 * x - 4 * y - 5) < 4 ? 200 : 0; });
    make("corner", 9, 7, [](int x, int y) { return x == 8 && y == 0 ? 1 : 0; });
    make("specks", 37, 23, [&](int, int) { return next() % 97 == 0 ? int(next() % 255 + 1) : 0; });
    make("clear", 16, 16, [](int, int) { return 0; });
    make("solid", 13, 11, [](int, int) { return 255; });
    return all;
}

TEST(PictureOutline, HoldsEveryPixelWithAnythingInItAndItsCornersAgree) {
    for (const OutlineFixture& f : outlineFixtures()) {
        const Pixels p = f.view();
        Outline o = Outline::ofTopAlpha(p.data, p.w, p.h, p.stride);
        int inside = 0, filled = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                if (f.at(x, y) >= 0x01000000u) {
                    ++filled;
                    for (int c = 0; c < 4; ++c)
                        EXPECT_TRUE(o.contains(x + c % 2, y + c / 2)) << f.name << " pixel " << x << "," << y;
                }
                // The polygon and the directions' bounds are one shape: a point in one is in both.
                const double px = x + 0.5, py = y + 0.5;
                bool inPolygon = o.corners >= 3;
                for (int i = 0; i < o.corners && inPolygon; ++i) {
                    int j = (i + 1) % o.corners;
                    double cross = (o.x[j] - o.x[i]) * (py - o.y[i]) - (o.y[j] - o.y[i]) * (px - o.x[i]);
                    inPolygon = cross >= -1e-9;
                }
                EXPECT_EQ(inPolygon, o.contains(px, py)) << f.name << " at " << px << "," << py;
                inside += o.contains(px, py);
            }
        EXPECT_EQ(o.empty, filled == 0) << f.name;
        if (std::string(f.name) == "ring") {
            // Tight about a round picture: a sixteen-sided shape around the ring's disc.
            EXPECT_LT(inside, 1.1 * filled) << "pixels inside the ring's outline";
            EXPECT_FALSE(o.contains(4, 4));
        }
        if (std::string(f.name) == "corner") {
            EXPECT_EQ(inside, 1);
            // Grown by 2, it holds what lies within 2 across and up of its pixel, and no more.
            Outline g = o.grown(2);
            EXPECT_TRUE(g.contains(6, -2) && g.contains(11, 3));
            EXPECT_FALSE(g.contains(5.9, 0.5) || g.contains(8.5, 3.1));
        }
    }
}

// The pixels sampling outside a picture's outline are left out of a draw with straight alpha or
// added: over many turns, sizes, mirrors and colours, into targets with and without alpha, drawn
// eight at a time or one, the same pixels as the draw that samples every one.
TEST(PictureOutline, ADrawLeavingOutWhatLiesOutsideGivesTheSamePixels) {
    uint32_t seed = 17;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    const Colour4 colours[] = {{255, 255, 255, 255}, {255, 224, 245, 170}, {90, 255, 30, 255}};
    int drawn = 0;
    for (const OutlineFixture& f : outlineFixtures()) {
        Pixels plain = f.view(), outlined = plain;
        Outline o = Outline::ofTopAlpha(plain.data, plain.w, plain.h, plain.stride);
        outlined.outline = &o;
        for (int turn = 0; turn < 24; ++turn) {
            const float angle = 0.263f * float(turn), scale = 0.6f + 0.23f * float(turn % 9);
            const float w = float(plain.w) * scale * (turn % 5 == 2 ? -1.0f : 1.0f), h = float(plain.h) * scale;
            Vec2 centre(50.3f + float(turn % 4) * 0.37f, 47.8f + float(turn % 3) * 0.21f);
            auto at = [&](float dx, float dy) {
                return Vec2(centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                            centre.y + dx * std::sin(angle) + dy * std::cos(angle));
            };
            const Colour4 c = colours[turn % 3];
            std::vector<Vertex> v{corner(at(-w / 2, h / 2).x, at(-w / 2, h / 2).y, 0, 1, c),
                                  corner(at(w / 2, h / 2).x, at(w / 2, h / 2).y, 1, 1, c),
                                  corner(at(-w / 2, -h / 2).x, at(-w / 2, -h / 2).y, 0, 0, c),
                                  corner(at(w / 2, -h / 2).x, at(w / 2, -h / 2).y, 1, 0, c)};
            for (Blend blend : {Blend::Alpha, Blend::Add})
                for (bool vectors : {true, false}) {
                    const bool alpha = turn % 2 == 0;
                    Buffer every(100, 96, 0, alpha), some(100, 96, 0, alpha);
                    for (size_t i = 0; i < every.px.size(); ++i) every.px[i] = some.px[i] = next() | (next() << 24);
                    useVectors(vectors);
                    const Clip clip{turn % 7, 0, 100 - turn % 3, 96};
                    ASSERT_TRUE(drawTriangles(every.view, clip, plain, v.data(), 4, idx, 6, blend, true));
                    ASSERT_TRUE(drawTriangles(some.view, clip, outlined, v.data(), 4, idx, 6, blend, true));
                    int differ = 0;
                    for (size_t i = 0; i < every.px.size(); ++i) differ += every.px[i] != some.px[i];
                    EXPECT_EQ(differ, 0) << f.name << " turn " << turn << " blend " << int(blend) << " vectors "
                                         << vectors;
                    ++drawn;
                }
        }
    }
    useVectors(true);
    EXPECT_EQ(drawn, 6 * 24 * 4);
}

}  // namespace
}  // namespace enginetest
