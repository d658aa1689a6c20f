// The camera of the make-up and dress-up levels: the girl's look, without the panels and buttons,
// at the design size and unsqueezed, into the pictures folder under fresh names, with a flash and
// the shutter; nothing is ever written over.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "common/PhotoCapture.hpp"
#include "core/GameConfig.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/makeup/MakeupView.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(s); }
    int at(int x, int y, int c) const {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return p[c] * p[3] / 255;
    }
};

// Share of pixels inside a node's box on screen that differ clearly between two pictures of the
// whole design area.
double differingShareOver(const Picture& a, const Picture& b, const Node* node) {
    Rect box = node->getBoundingBox();
    Vec2 lo = node->getParent()->convertToWorldSpace({box.minX(), box.minY()});
    Vec2 hi = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    int differ = 0, total = 0;
    for (int y = std::max(0, int(1024 - hi.y)); y < std::min(1024, int(1024 - lo.y)); y += 2)
        for (int x = std::max(0, int(lo.x)); x < std::min(768, int(hi.x)); x += 2) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(a.at(x, y, c) - b.at(x, y, c));
            differ += d > 60;
            ++total;
        }
    return total ? double(differ) / total : 0;
}

Sprite* cameraOf(Node* layer) {
    for (Node* c : layer->getChildren())
        if (c->label() == kCameraButton) return dynamic_cast<Sprite*>(c);
    return nullptr;
}

std::vector<fs::path> looksIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder / "Pomelune", ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct Level {
    const char* name;
    std::function<Scene*()> make;
    // Pieces of the screen that are not the look, and one that is.
    std::function<std::vector<Node*>(Layer*)> panels;
    std::function<Node*(Layer*)> face;
};

const Level kLevels[] = {
    {"make-up", makeMakeupScene,
     [](Layer* l) {
         auto* m = dynamic_cast<MakeupView*>(l);
         return std::vector<Node*>{m->downPanel, m->menuButton, m->nextButton, m->bottomTools[1]};
     },
     [](Layer* l) { return static_cast<Node*>(dynamic_cast<MakeupView*>(l)->eyeball); }},
    {"dress-up", makeDressupScene,
     [](Layer* l) {
         auto* d = dynamic_cast<Dressup*>(l);
         return std::vector<Node*>{d->menuButton, d->categoryThumbs[0], d->categoryThumbs[2]};
     },
     [](Layer* l) { return static_cast<Node*>(dynamic_cast<Dressup*>(l)->dress); }},
};

class LookCamera : public ::testing::Test {
protected:
    void TearDown() override { gameConfig() = GameConfig{}; }
};

}  // namespace

TEST_F(LookCamera, KeepsTheGirlWithoutPanelsOrButtonsUnderFreshNames) {
    for (const Level& level : kLevels) {
        GameHarness::Options o;
        o.pixels = true;
        GameHarness game(o);
        fs::path pictures = fs::path(game.dataDir()) / "Pictures";
        gameConfig().picturesFolder = pictures.string();
        game.show(level.make());
        game.advance(2.5);
        Layer* layer = game.layer();
        Sprite* camera = cameraOf(layer);
        ASSERT_NE(camera, nullptr) << level.name;

        // The screen as the player sees it just before the camera is touched.
        std::string screen = game.dataDir() + "/screen.png";
        ASSERT_TRUE(Director::instance().getOpenGLView()->saveScreenshot(screen));
        game.tap(camera);
        game.tap(camera);  // within the same second as a rule: the second name gets "-2"
        auto looks = looksIn(pictures);
        ASSERT_EQ(looks.size(), 2u) << level.name;
        std::regex name(R"(Pomelune-\d{8}-\d{6}(-\d+)?\.png)");
        for (const fs::path& p : looks) EXPECT_TRUE(std::regex_match(p.filename().string(), name)) << p;
        EXPECT_NE(looks[0], looks[1]);
        EXPECT_EQ(game.audio().count(kCameraSound), 2) << level.name;
        EXPECT_EQ(game.logCount("look saved to \"" + pictures.string() + "/Pomelune/"), 2) << level.name;

        // Everything hidden for the picture is back on screen.
        for (Node* n : level.panels(layer)) EXPECT_TRUE(n->isVisible()) << level.name;
        EXPECT_TRUE(camera->isVisible());
        // The flash whitens the screen, then goes.
        bool flash = false;
        for (Node* c : game.scene()->getChildren()) flash = flash || c->label() == kCameraFlash;
        EXPECT_TRUE(flash) << level.name;
        game.advance(1.0);
        for (Node* c : game.scene()->getChildren()) EXPECT_NE(c->label(), kCameraFlash) << level.name;

        // The look against the screen: the panels and buttons are not in it, the girl is.
        // Both looks, the second taken while the first one's flash still fades: no flash in it.
        Picture shown(screen);
        ASSERT_TRUE(shown.s);
        for (const fs::path& p : looks) {
            Picture look(p.string());
            ASSERT_TRUE(look.s);
            EXPECT_EQ(look.s->w, 768);
            EXPECT_EQ(look.s->h, 1024);
            for (Node* n : level.panels(layer))
                EXPECT_GT(differingShareOver(look, shown, n), 0.2) << level.name << ": " << n->label();
            EXPECT_LT(differingShareOver(look, shown, level.face(layer)), 0.02) << level.name << " " << p;
        }
    }
}

TEST_F(LookCamera, TheLookIsThePortraitDesignAreaUnsqueezedInAWideWindow) {
    GameHarness::Options o;
    o.pixels = true;
    o.width = 1280;
    o.height = 720;
    GameHarness game(o);
    gameConfig().picturesFolder = game.dataDir();
    game.show(makeMakeupScene());
    game.scene()->setScaleY(0.9f);  // the banner's squeeze
    game.advance(0.5);
    game.tap(cameraOf(game.layer()));
    auto looks = looksIn(game.dataDir());
    ASSERT_EQ(looks.size(), 1u);
    Picture look(looks[0].string());
    ASSERT_TRUE(look.s);
    EXPECT_EQ(look.s->w, 768);
    EXPECT_EQ(look.s->h, 1024);
    EXPECT_FLOAT_EQ(game.scene()->getScaleY(), 0.9f) << "the screen keeps its squeeze";
    // Unsqueezed: the top rows are the background, not the empty strip a squeeze leaves.
    EXPECT_GT(look.at(384, 2, 0) + look.at(384, 2, 1) + look.at(384, 2, 2), 300);
}

TEST_F(LookCamera, NothingIsWrittenOver) {
    GameHarness game;
    std::string folder = lookFolder(game.dataDir());
    ASSERT_EQ(fs::path(folder), fs::path(game.dataDir()) / "Pomelune");
    std::time_t when = 1766570400;  // a fixed moment
    auto name = [when](int n) { return lookName(when, n); };
    std::string first = (fs::path(folder) / name(1)).string();
    std::ofstream(first) << "an earlier look";
    std::string second = engine::Files::writeNewFile(folder, name, "second");
    std::string third = engine::Files::writeNewFile(folder, name, "third");
    EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.png");
    EXPECT_EQ(third, first.substr(0, first.size() - 4) + "-3.png");
    EXPECT_EQ(readAll(first), "an earlier look");
    EXPECT_EQ(readAll(third), "third");
}

TEST_F(LookCamera, WithNowhereToWriteTheGameGoesOnAndSaysSo) {
    GameHarness game;
    fs::path blocker = fs::path(game.dataDir()) / "not-a-folder";
    std::ofstream(blocker) << "a file where the pictures folder should be";
    for (std::string folder : {std::string(), blocker.string()}) {
        gameConfig().picturesFolder = folder;
        game.show(makeDressupScene());
        game.advance(0.5);
        game.clearLogs();
        game.tap(cameraOf(game.layer()));
        EXPECT_EQ(game.logCount("the look could not be saved"), 1) << folder;
        EXPECT_EQ(game.screenName(), "Dressup");
    }
}
