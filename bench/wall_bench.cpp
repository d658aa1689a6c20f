// The photo wall with 500 kept looks (768 x 1024, as the camera saves them): from the frame that
// makes the wall to the first frame that draws its first page whole, and the memory it takes over
// the menu's. "first_open" starts with no small copies in the data folder (the worker reads each
// look of the first two pages, makes it small and keeps it); "next_open" finds them kept.
//
// Counters: "page_ms" the time to the first page drawn whole, "frames" that time over one frame at
// 60 Hz (the goal for the next opens: at most 1), "change_ms" the change and its first frame (what
// the main thread pays at once), "peak_over_menu_MiB" the process's peak resident memory while the
// wall opens, five pages are turned and three looks are shown large, over the menu's resident
// memory (the goal: at most 32), "pictures_MiB" the wall's pictures held at the end (the small
// copies of three pages and three whole looks).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/PhotoWall.hpp"
#include "core/GameConfig.hpp"
#include "core/SceneFactories.hpp"
#include "scenes/gallery/Gallery.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double MiB = 1048576.0;
constexpr int kLooks = 500;

size_t statusField(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return size_t(std::stoull(line.substr(n))) * 1024;
    return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A look as the camera would keep one: a girl-sized blob on a soft gradient, with enough detail
// that the PNG is as large as a real look's.
std::string lookPng() {
    Image img(768, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 768; ++x) {
            uint8_t* p = img.at(x, y);
            int dx = x - 384, dy = y - 500;
            bool girl = dx * dx + dy * dy / 2 < 200 * 200;
            p[0] = uint8_t(girl ? 240 - (x * 7 + y * 3) % 40 : 200 + y % 50);
            p[1] = uint8_t(girl ? 190 + (x ^ y) % 30 : 180 + x % 60);
            p[2] = uint8_t(girl ? 170 : 230 - (x + y) % 25);
            p[3] = 255;
        }
    std::string png, why;
    pictureCodec().encodePng(img, png, why);
    return png;
}

struct Looks {
    fs::path root;
    Looks() {
        char tmpl[] = "/tmp/pomelune-wall-bench-XXXXXX";
        root = ::mkdtemp(tmpl);
        fs::create_directories(root / "pictures/Pomelune");
        fs::create_directories(root / "data");
        std::string png = lookPng();
        for (int i = 0; i < kLooks; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Pomelune-2026%02d%02d-%02d%02d00.png", 1 + i / 200, 1 + i / 10 % 20,
                          10 + i % 10, i % 60);
            std::ofstream(root / "pictures/Pomelune" / name, std::ios::binary) << png;
        }
    }
    ~Looks() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Looks& looks() {
    static Looks l;
    return l;
}

bool pageWhole(Gallery* wall) {
    int want = std::min<int>(Gallery::kPerPage, int(wall->photos.size()) - wall->page * Gallery::kPerPage);
    for (int i = 0; i < want; ++i)
        if (!wall->pictures[size_t(i)]) return false;
    return true;
}

void wallOpen(benchmark::State& state, bool kept) {
    Looks& l = looks();
    gameConfig().picturesFolder = (l.root / "pictures").string();
    GameHarness::Options o;
    o.pixels = true;
    o.dataDir = (l.root / "data").string();
    GameHarness game(o);
    game.toMainMenu();
    game.advance(1);
    std::error_code ec;
    if (kept) {
        // The first open, once, outside the timing: it keeps the small copies for the next ones.
        game.show(makeGalleryScene());
        Director::instance().textures().prefetcher().waitIdle();
        game.frame();
        game.show(makeMainMenuScene());
        game.advance(0.5);
    }
    double page = 0, change = 0, peak = 0, held = 0;
    for (auto _ : state) {
        if (!kept) fs::remove_all(l.root / "data/wall", ec);
        Director::instance().textures().prefetcher().waitIdle();
        game.frame();
        const double menu = double(statusField("VmRSS:"));
        resetPeak();
        auto t0 = Clock::now();
        Director::instance().replaceScene(makeGalleryScene());
        game.frame();
        change += since(t0);
        auto* wall = dynamic_cast<Gallery*>(game.layer());
        while (wall && !pageWhole(wall)) game.frame();
        page += since(t0);
        // Five pages on, as a child leafing through, each page waited for.
        for (int p = 0; p < 5 && wall; ++p) {
            wall->showPage(wall->page + 1);
            while (!pageWhole(wall)) game.frame();
        }
        // Then one look shown large and two more after it, each whole one waited for.
        for (int step = 0; step < 3 && wall; ++step) {
            wall->showLarge(step == 0 ? wall->page * Gallery::kPerPage : wall->shown + 1);
            while (!wall->largeHeld.count(wall->photos[size_t(wall->shown)].name)) game.frame();
        }
        Director::instance().textures().prefetcher().waitIdle();
        game.frame();
        size_t bytes = 0;
        if (wall)
            for (const std::string& n : wall->thumbnailsHeld)
                if (Texture* t = Director::instance().textures().find(Gallery::thumbnailTexture(n)))
                    bytes += t->bytes();
        if (wall)
            for (const std::string& n : wall->largeHeld)
                if (Texture* t = Director::instance().textures().find(Gallery::largeTexture(n))) bytes += t->bytes();
        held += double(bytes) / MiB;
        peak += (double(statusField("VmHWM:")) - menu) / MiB;
        game.show(makeMainMenuScene());
        game.advance(0.5);
    }
    double n = double(state.iterations());
    state.counters["page_ms"] = page / n;
    state.counters["frames"] = page / n / kFrameMs;
    state.counters["change_ms"] = change / n;
    state.counters["peak_over_menu_MiB"] = peak / n;
    state.counters["pictures_MiB"] = held / n;
    state.counters["looks"] = kLooks;
    gameConfig().picturesFolder.clear();
}

BENCHMARK_CAPTURE(wallOpen, first_open, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(wallOpen, next_open, true)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
