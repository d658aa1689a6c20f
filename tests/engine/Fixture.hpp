// A headless engine for each test: the director with a view, a scene running, a folder of small
// pictures made on the spot, and the log kept for reading.
#pragma once
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace enginetest {

using namespace engine;
namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, gone when the test ends.
inline fs::path freshFolder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("enginetest-" + std::to_string(::getpid())) / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Writes a w x h PNG filled with one colour.
inline void writePicture(const fs::path& file, int w, int h, Colour4 c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
        }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

constexpr Colour4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kGrey{128, 128, 128, 255},
    kWhite{255, 255, 255, 255};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class EngineTest : public ::testing::Test {
protected:
    Director& d = Director::instance();
    std::vector<std::string> logs;
    fs::path assets, writable;

    // Views are 768 x 1024 design units; pixels = true draws for real into memory, through the
    // software renderer, or through OpenGL ES 2 when POMELUNE_TEST_DRAWING=gles2 says so.
    void startView(int w, int h, bool pixels) {
        const char* drawing = std::getenv("POMELUNE_TEST_DRAWING");
        bool gl = pixels && drawing && std::string(drawing) == "gles2";
        View* v = gl ? View::createHeadlessGles2("t", w, h) : View::createHeadless("t", w, h, pixels);
        ASSERT_NE(v, nullptr) << "no OpenGL ES 2 context";
        d.setOpenGLView(v);
        v->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    }

    void SetUp() override {
        setLogSink([this](const std::string& line) { logs.push_back(line); });
        assets = freshFolder("assets");
        writable = freshFolder("writable");
        writePicture(assets / "red16.png", 16, 16, kRed);
        writePicture(assets / "grey16.png", 16, 16, kGrey);
        writePicture(assets / "green16.png", 16, 16, kGreen);
        writePicture(assets / "blue16.png", 16, 16, kBlue);
        writePicture(assets / "white8.png", 8, 8, kWhite);
        Files::setAssetFolder(assets.string());
        Files::setWritableFolder(writable.string());
        startView(768, 1024, pixels());
    }
    void TearDown() override {
        d.reset();
        setLogSink(nullptr);
        fs::remove_all(assets.parent_path());
    }
    // Fixtures that read pixels say so.
    virtual bool pixels() const { return false; }

    Scene* runScene() {
        Scene* s = Scene::create();
        d.runWithScene(s);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) d.mainLoop(1.0 / 60);
    }
    // A finger at a design point, delivered at the next frame.
    void touch(EventDispatcher::TouchPhase phase, Vec2 design, int id = 0) {
        d.queueTouch(phase, id, d.getOpenGLView()->designToView(design));
        frames(1);
    }
    void tap(Vec2 design, int id = 0) {
        touch(EventDispatcher::TouchPhase::Began, design, id);
        touch(EventDispatcher::TouchPhase::Ended, design, id);
    }
    // The screen pixel under a design point, after drawing the running scene.
    Rgba screenAt(Vec2 design) {
        d.drawFrame(false);
        Renderer& r = d.renderer();
        Image s = r.readPixels(r.outputWidth(), r.outputHeight());
        Vec2 p = r.toPixels(design);
        const uint8_t* px = s.at(int(p.x), int(p.y));
        return Rgba{px[0], px[1], px[2], px[3]};
    }
};

class PixelTest : public EngineTest {
protected:
    bool pixels() const override { return true; }
};

}  // namespace enginetest
