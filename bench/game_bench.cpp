// The game against the floor its renderer sets: each figure is a ratio of the game's time to a plain
// SDL program doing the same drawing or decoding, both measured in the same run on the same
// software renderer. The plain side replays, with bare SDL calls, exactly the draws the engine sent
// in that very frame (captured by the renderer), so the difference is what the engine adds.
//
// Counters: "ratio" is game / plain; "*_us" are per-iteration times; memory figures are in MiB.
// The frames play their sounds through SDL_mixer (SDL_AUDIODRIVER=dummy mixes in real time and
// throws the sound away); the mixing thread's time per 1/60 s of sound is "mix_us", counted on
// both sides, as a plain program playing the same sounds would mix them with the same library.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/SceneFactories.hpp"
#include "engine/sdl/SdlRenderBackend.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/makeup/MakeupView.hpp"
#include "scenes/spa/SpaView.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

GameHarness::Options drawing(bool launch = true) {
    GameHarness::Options o;
    o.pixels = true;
    o.launch = launch;
    return o;
}

SDL_Renderer* sdlOfGame() { return sdlRendererOf(Director::instance().renderer()); }

// The SDL backend the game draws through (a headless drawing view).
SdlRenderBackend& backendOfGame() { return *sdlBackend(Director::instance().renderer()); }

// The plain program: the captured calls, one by one, with nothing of the engine in between.
void replay(SDL_Renderer* r, const CapturedFrame& f, bool present = true) {
    f.replay(r);
    if (present)
        SDL_RenderPresent(r);
    else
        SDL_RenderFlush(r);
}

// One game frame recorded as it is drawn.
void capturedFrame(GameHarness& game, CapturedFrame& into) {
    into.clear();
    backendOfGame().setCapture(&into);
    game.frame();
    backendOfGame().setCapture(nullptr);
}

// --- what the frame costs besides its drawing ------------------------------------------------------
// A drawing game whose sounds are really mixed: SDL_mixer installed before the launch, so the
// splash's music and every effect after it play through it; it starts at the main menu.
struct MixingGame {
    GameHarness game{drawing(false)};
    MixingGame() {
        Director::instance().audio().setBackend(makeMixerAudio());
        game.launch();
        game.toMainMenu();  // the splash starts the music, which plays on in every screen
    }
};

// CPU time of SDL's audio threads (where SDL_mixer mixes) so far, in seconds; 0 without audio.
double audioThreadSeconds() {
    double ns = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) != 0) continue;
        std::ifstream sched(task.path() / "schedstat");
        double runNs = 0;
        if (sched >> runNs) ns += runNs;
    }
    return ns * 1e-9;
}

// The mixing thread's time per 1/60 s of sound, over a stretch of the caller's real time.
class MixMeter {
public:
    MixMeter() : cpu0_(audioThreadSeconds()), t0_(Clock::now()) {}
    double perFrameSeconds() const {
        double wall = since(t0_);
        return wall > 0 ? (audioThreadSeconds() - cpu0_) / wall / 60.0 : 0;
    }

private:
    double cpu0_;
    Clock::time_point t0_;
};

// --- reaching the busiest state of each screen, by touches on what the player sees --------------
bool shown(const Node* n) {
    Rect b = n->getBoundingBox();
    return n->isVisible() && b.size.width > 0 && b.size.height > 0;
}
bool onScreen(Vec2 p) { return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024; }
void waitIdle(GameHarness& game, Node* n) {
    for (int i = 0; i < 600 && n->getNumberOfRunningActions() > 0; ++i) game.frame();
}

// The spa's bar: back to the first page, then forward until the slot can be touched.
void spaPage(GameHarness& game, SpaView* spa, int slot) {
    if (shown(spa->bottomTools[slot])) return;
    for (int i = 0; i < 8 && spa->bottomPreviousArrow->getOpacity() == 255; ++i) {
        game.tap(spa->bottomPreviousArrow);
        game.advance(0.4);
    }
    for (int i = 0; i < 8 && !shown(spa->bottomTools[slot]); ++i) {
        game.tap(spa->bottomNextArrow);
        game.advance(0.4);
    }
}
Vec2 spaScreen(SpaView* spa, Vec2 levelPoint) { return spa->convertToWorldSpace(levelPoint); }
Vec2 spaAt(SpaView* spa, Node* n) { return spa->convertToNodeSpace(GameHarness::screenPoint(n)); }
void spaMove(GameHarness& game, SpaView* spa, Vec2 levelPoint) {
    game.move(0, spaScreen(spa, levelPoint));
    game.frame();
}
// Finger down on a bar slot; returns where it went down.
Vec2 spaPick(GameHarness& game, SpaView* spa, int slot) {
    spaPage(game, spa, slot);
    Vec2 p = GameHarness::screenPoint(spa->bottomTools[slot]);
    game.down(0, p);
    game.frame();
    return p;
}
void spaLift(GameHarness& game, SpaView* spa) {
    game.up(0, GameHarness::screenPoint(spa->bottomTools[1]));
    game.frame();
}

constexpr int kShampooSlot = 2, kBrushSlot = 6;

// Shampoo rubbed over one bubble until the whole face is foam.
void lather(GameHarness& game, SpaView* spa) {
    spaPick(game, spa, kShampooSlot);
    Vec2 bubble = spaAt(spa, spa->bubbles[3]);
    spaMove(game, spa, bubble);
    Vec2 copyOffset = spa->moveTools[1]->getPosition() - spa->touchPoint;  // where the bottle rides
    for (int i = 0; i < 300 && !spa->shampooDone; ++i)
        spaMove(game, spa, bubble - copyOffset + Vec2(i % 2 ? 1.5f : -1.5f, 0));
    spaLift(game, spa);
}

// The brush stroked over each marker in turn until the mask is painted.
void paintMask(GameHarness& game, SpaView* spa) {
    spaPick(game, spa, kBrushSlot);
    // A short stroke shows where a stamp lands against the finger.
    Vec2 probe = spaAt(spa, spa->faceArea);
    spaMove(game, spa, probe);
    spaMove(game, spa, probe + Vec2(3, 0));
    Vec2 stampOffset = spa->lastStamp ? spa->lastStamp->getPosition() - spa->movePreviousPoint : Vec2();
    for (int m = 1; m <= 32 && !spa->maskDone; ++m) {
        Vec2 p = spaAt(spa, spa->maskMarkers[m]) - stampOffset;
        spaMove(game, spa, p);
        spaMove(game, spa, p + Vec2(3, 0));
    }
    spaLift(game, spa);
}

SpaView* busySpa(GameHarness& game) {
    SpaView::seedRandom(7);
    game.show(makeSpaScene());
    game.frame();
    auto* spa = game.screen<SpaView>();
    lather(game, spa);
    paintMask(game, spa);
    game.advance(1.0);
    return spa;
}

// Every family of the make-up level given an item, and the last panel left open.
MakeupView* busyMakeup(GameHarness& game) {
    game.show(makeMakeupScene());
    game.advance(0.5);
    auto* view = game.screen<MakeupView>();
    Sprite** families[] = {view->hairItems,  view->eyeballItems,  view->eyelashItems, view->eyeShadowItems,
                           view->blushItems, view->lipstickItems, view->earringItems, view->necklaceItems};
    for (int tool = 1; tool <= 8; ++tool) {
        for (int i = 0; i < 8 && !shown(view->bottomTools[tool]); ++i) {
            bool forward = view->bottomNextArrow->getOpacity() == 255;
            game.tap(forward ? view->bottomNextArrow : view->bottomPreviousArrow);
            game.advance(0.4);
        }
        waitIdle(game, view->bottomTools[tool]);
        game.tap(view->bottomTools[tool]);
        game.advance(0.7);
        // The open panel's second item, whichever family it holds.
        for (Sprite** items : families)
            if (items[2] && shown(items[2]) && onScreen(GameHarness::screenPoint(items[2]))) {
                game.tap(items[2]);
                game.advance(0.2);
            }
    }
    game.advance(1.0);
    return view;
}

Dressup* busyDressup(GameHarness& game) {
    game.show(makeDressupScene());
    game.advance(2.2);  // touches come on after two seconds
    auto* view = game.screen<Dressup>();
    game.tap(view->categoryThumbs[1]);
    game.advance(1.0);
    return view;
}

void busyMenu(GameHarness& game) {
    game.toMainMenu();
    game.advance(2.0);
}

using Setup = std::function<void(GameHarness&)>;
const Setup kSpa = [](GameHarness& g) { busySpa(g); };
const Setup kMakeup = [](GameHarness& g) { busyMakeup(g); };
const Setup kDressup = [](GameHarness& g) { busyDressup(g); };
const Setup kMenu = busyMenu;

// --- frame cost ------------------------------------------------------------------------------------
// Each iteration: one game frame (input, timers, actions, particles, drawing, present) recorded as
// it goes, then the plain program sends the same calls; both sides also pay the mixing of 1/60 s
// of the sounds that play.
void frameCost(benchmark::State& state, const char* name, const Setup& setup) {
    MixingGame mixing;
    GameHarness& game = mixing.game;
    setup(game);
    // POMELUNE_BENCH_SHOTS=folder keeps a picture of each measured state, to see what was drawn.
    if (const char* dir = std::getenv("POMELUNE_BENCH_SHOTS"))
        Director::instance().getOpenGLView()->saveScreenshot(std::string(dir) + "/" + name + ".png");
    CapturedFrame cap;
    SDL_Renderer* r = sdlOfGame();
    double gameSeconds = 0, plainSeconds = 0;
    MixMeter mixer;
    for (auto _ : state) {
        auto t0 = Clock::now();
        capturedFrame(game, cap);
        gameSeconds += since(t0);
        auto t1 = Clock::now();
        replay(r, cap);
        plainSeconds += since(t1);
    }
    double n = double(state.iterations());
    double mix = mixer.perFrameSeconds();
    state.counters["draws"] = cap.draws();
    state.counters["mix_us"] = mix * 1e6;
    // What the mixer was playing at the end: the music (1 or 0) and the effects' channels.
    state.counters["music"] = Mix_PlayingMusic();
    state.counters["effects"] = Mix_Playing(-1);
    state.counters["game_us"] = (gameSeconds / n + mix) * 1e6;
    state.counters["plain_us"] = (plainSeconds / n + mix) * 1e6;
    state.counters["ratio"] = (gameSeconds / n + mix) / (plainSeconds / n + mix);
}
BENCHMARK_CAPTURE(frameCost, spa, "spa", kSpa)->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK_CAPTURE(frameCost, makeup, "makeup", kMakeup)->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK_CAPTURE(frameCost, dressup, "dressup", kDressup)->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK_CAPTURE(frameCost, menu, "menu", kMenu)->Unit(benchmark::kMicrosecond)->Iterations(30);

// --- frame-buffer copies per frame -------------------------------------------------------------------
// How many screens of pixels a frame writes (touched pixels / screen pixels) against what really
// changed on the screen since the frame before, read back: the changed pixels, and the 32 x 32
// tiles holding them (about what a frame that redraws only its changed regions must write). Arg 0:
// the spa with the shampoo held beside the chin, away from the face, moved 2 units each frame;
// arg 1: the spa left alone (its idle animations still change a few pixels).
struct ScreenChange {
    double pixels = 0, tiles = 0;  // as screens
};
ScreenChange screenChange(const Image& a, const Image& b) {
    constexpr int kTile = 32;
    const int across = (a.width + kTile - 1) / kTile, down = (a.height + kTile - 1) / kTile;
    std::vector<char> tile(size_t(across) * size_t(down), 0);
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (std::memcmp(a.at(x, y), b.at(x, y), 4) != 0) {
                ++changed;
                tile[size_t(y / kTile) * size_t(across) + size_t(x / kTile)] = 1;
            }
    double screen = double(a.width) * a.height, tilePixels = 0;
    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx)
            if (tile[size_t(ty) * size_t(across) + size_t(tx)])
                tilePixels += double(std::min(kTile, a.width - tx * kTile)) * std::min(kTile, a.height - ty * kTile);
    return {changed / screen, tilePixels / screen};
}

// Frame-buffer copies of a frame (the pixels its clears, copies and draws wrote, over the
// screen's area), redrawing what changed as the game does (range 1: 1) against drawing every frame
// whole (0), in the spa with the shampoo moved back and forth by 2 units (range 0: 0) or left alone.
void frameCopies(benchmark::State& state) {
    const bool moving = state.range(0) == 0;
    const bool changed = state.range(1) == 1;
    GameHarness game(drawing());
    Renderer& renderer = Director::instance().renderer();
    renderer.setRedraws(changed ? Renderer::Redraws::Changed : Renderer::Redraws::Direct);
    SpaView::seedRandom(7);
    game.show(makeSpaScene());
    game.advance(1.0);
    auto* spa = game.screen<SpaView>();
    Vec2 held = Vec2(620, 300);  // in the level: over the hair, right of the chin
    if (moving) {
        spaPick(game, spa, kShampooSlot);
        spaMove(game, spa, held);
    }
    game.advance(2.0);
    if (const char* dir = std::getenv("POMELUNE_BENCH_SHOTS"))
        Director::instance().getOpenGLView()->saveScreenshot(std::string(dir) + "/copies_" +
                                                             (moving ? "moving" : "still") + ".png");
    int w = 0, h = 0;
    backendOfGame().outputSize(w, h);
    CapturedFrame cap;
    double copies = 0, changedPixels = 0, changedTiles = 0, draws = 0;
    int step = 0;
    Image before = renderer.readPixels(w, h);
    for (auto _ : state) {
        if (moving) game.move(0, spaScreen(spa, held + Vec2(++step % 2 ? 2.0f : 0.0f, 0)));
        capturedFrame(game, cap);
        copies += double(renderer.pixelsTouched()) / double(renderer.screenPixels());
        draws += renderer.drawCalls();
        state.PauseTiming();
        Image after = renderer.readPixels(w, h);
        ScreenChange c = screenChange(before, after);
        changedPixels += c.pixels, changedTiles += c.tiles;
        before = std::move(after);
        state.ResumeTiming();
    }
    double n = double(state.iterations());
    state.counters["draws"] = draws / n;
    state.counters["copies"] = copies / n;
    state.counters["changed_pct"] = changedPixels / n * 100;
    state.counters["changed_tiles_pct"] = changedTiles / n * 100;
}
BENCHMARK(frameCopies)->ArgNames({"still", "changed"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->Iterations(30);

// --- scene creation ----------------------------------------------------------------------------------
using Factory = Scene* (*)();
// Cold: the cache emptied first, against decoding the same picture files with bare SDL_image.
void creation(benchmark::State& state, Factory make) {
    GameHarness game(drawing());
    game.toMainMenu();
    game.show(make());  // fills the cache
    SDL_Renderer* r = sdlOfGame();
    TextureCache& cache = Director::instance().textures();
    double gameSeconds = 0, plainSeconds = 0;
    size_t files = 0;
    for (auto _ : state) {
        cache.removeAll();
        auto t0 = Clock::now();
        Scene* s = make();
        gameSeconds += since(t0);
        std::vector<std::string> decoded = cache.files();
        game.show(s);
        game.frame();
        auto t1 = Clock::now();
        std::vector<SDL_Texture*> made;
        for (const std::string& f : decoded) {
            SDL_Surface* sf = IMG_Load(Files::assetPath(f).c_str());
            if (!sf) continue;
            made.push_back(SDL_CreateTextureFromSurface(r, sf));
            SDL_FreeSurface(sf);
        }
        plainSeconds += since(t1);
        for (SDL_Texture* t : made) SDL_DestroyTexture(t);
        files = decoded.size();
    }
    double n = double(state.iterations());
    state.counters["game_us"] = gameSeconds / n * 1e6;
    state.counters["plain_us"] = plainSeconds / n * 1e6;
    state.counters["ratio"] = gameSeconds / plainSeconds;
    state.counters["pictures"] = double(files);
    // The bytes of the pictures the running scene holds.
    state.counters["scene_textures_MiB"] = double(cache.bytesInUse()) / 1048576.0;
}
#define CREATION(name, factory) \
    BENCHMARK_CAPTURE(creation, name##_cold, factory)->Unit(benchmark::kMillisecond)->Iterations(6)
CREATION(spa, makeSpaScene);
CREATION(makeup, makeMakeupScene);
CREATION(dressup, makeDressupScene);
CREATION(menu, makeMainMenuScene);

// --- a fast brush stroke ---------------------------------------------------------------------------
// One move of 1000 units with the mask brush: the frame that carries it (1000 new stamps, each
// drawn into the canvas, then the screen), against the same calls sent plainly: 1000 rotated quads
// into the target texture, then the screen; both pay the mixing of 1/60 s of the sounds.
void brushStroke(benchmark::State& state) {
    MixingGame mixing;
    GameHarness& game = mixing.game;
    SpaView::seedRandom(7);
    game.show(makeSpaScene());
    game.frame();
    auto* spa = game.screen<SpaView>();
    CapturedFrame cap;
    SDL_Renderer* r = sdlOfGame();
    double gameSeconds = 0, plainSeconds = 0;
    int stamps = 0, markersBefore = spa->markersHit;
    MixMeter mixer;
    for (auto _ : state) {
        Vec2 from = spaPick(game, spa, kBrushSlot);
        // 1000 units of the level's own space, up and across, away from the bar slot.
        Vec2 start = spa->convertToNodeSpace(from);
        Vec2 to = spa->convertToWorldSpace(start + (start.x < 384 ? Vec2(600, 800) : Vec2(-600, 800)));
        game.move(0, to);
        auto t0 = Clock::now();
        capturedFrame(game, cap);
        gameSeconds += since(t0);
        stamps = int(spa->stamps.size());
        auto t1 = Clock::now();
        replay(r, cap);
        plainSeconds += since(t1);
        game.up(0, to);
        game.frame();
    }
    double n = double(state.iterations());
    double mix = mixer.perFrameSeconds();
    state.counters["stamps"] = stamps;
    state.counters["markers_hit"] = spa->markersHit - markersBefore;
    state.counters["mix_us"] = mix * 1e6;
    state.counters["game_us"] = (gameSeconds / n + mix) * 1e6;
    state.counters["plain_us"] = (plainSeconds / n + mix) * 1e6;
    state.counters["ratio"] = (gameSeconds / n + mix) / (plainSeconds / n + mix);
}
BENCHMARK(brushStroke)->Unit(benchmark::kMillisecond)->Iterations(20);

// --- start-up ------------------------------------------------------------------------------------------
// From a fresh engine: the view, the launch handler and the splash's first frame, against a bare
// SDL program making its renderer, decoding "Default.png" and drawing it once.
void startUp(benchmark::State& state) {
    double gameSeconds = 0, plainSeconds = 0, checkSeconds = 0;
    int draws = 0;
    for (auto _ : state) {
        {
            GameHarness game(drawing(false));
            CapturedFrame cap;
            // Both sides start with the memory freed before handed back, as a fresh process has it.
            malloc_trim(0);
            auto t0 = Clock::now();
            Director::instance().setOpenGLView(View::createHeadless("pomelune", 768, 1024, true));
            game.launch();
            backendOfGame().setCapture(&cap);
            game.frame();
            backendOfGame().setCapture(nullptr);
            gameSeconds += since(t0);
            draws = cap.draws();
            // The launch check of every asset file (it runs on the second frame), timed on its own.
            auto t2 = Clock::now();
            checkGameAssets();
            checkSeconds += since(t2);
        }
        malloc_trim(0);
        auto t1 = Clock::now();
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
        SDL_Surface* s = IMG_Load((std::string(POMELUNE_BENCH_ASSETS) + "/Default.png").c_str());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        float w = float(s->w), h = float(s->h), x = 384 - w / 2, y = 512 - h / 2;
        SDL_FreeSurface(s);
        SDL_Vertex v[4] = {{{x, y + h}, {255, 255, 255, 255}, {0, 1}},
                           {{x + w, y + h}, {255, 255, 255, 255}, {1, 1}},
                           {{x, y}, {255, 255, 255, 255}, {0, 0}},
                           {{x + w, y}, {255, 255, 255, 255}, {1, 0}}};
        static const int idx[6] = {0, 1, 2, 1, 3, 2};
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, t, v, 4, idx, 6);
        SDL_RenderPresent(r);
        plainSeconds += since(t1);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(screen);
    }
    double n = double(state.iterations());
    state.counters["draws"] = draws;
    state.counters["launch_check_us"] = checkSeconds / n * 1e6;
    state.counters["game_us"] = gameSeconds / n * 1e6;
    state.counters["plain_us"] = plainSeconds / n * 1e6;
    state.counters["ratio"] = gameSeconds / plainSeconds;
    // What the ratio would be if the launch check ran after the first frame (an estimate).
}
BENCHMARK(startUp)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- memory over a whole play ------------------------------------------------------------------------
size_t peakRssBytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return size_t(std::stoull(line.substr(6))) * 1024;
    return 0;
}
size_t rssBytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return size_t(std::stoull(line.substr(6))) * 1024;
    return 0;
}
// Starts the peak over again from the present size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Launch, spa, make-up, dress-up, back to the menu, twice, with a little play on each screen (a
// brush stroke, a panel opened and an item chosen); arg 0 runs with the default budget, arg 1 with
// a budget of nothing (every scene change frees what the new scene does not use).
void wholePlay(benchmark::State& state) {
    const bool tight = state.range(0) == 1;
    constexpr double MiB = 1048576.0;
    double peak = 0, start = 0, largestScene = 0, cachePeak = 0;
    for (auto _ : state) {
        GameHarness game(drawing(false));
        if (tight) Director::instance().textures().setBudget(0);
        malloc_trim(0);
        resetPeak();
        start = double(rssBytes());
        game.launch();
        TextureCache& cache = Director::instance().textures();
        auto note = [&] {
            largestScene = std::max(largestScene, double(cache.bytesInUse()));
            cachePeak = std::max(cachePeak, double(cache.bytes()));
        };
        for (int round = 0; round < 2; ++round) {
            if (round == 0)
                game.toMainMenu();
            else
                game.show(makeMainMenuScene());
            game.advance(0.5);
            note();
            game.show(makeSpaScene());
            game.frame();
            auto* spa = game.screen<SpaView>();
            Vec2 from = spaPick(game, spa, kBrushSlot);
            game.move(0, from + Vec2(300, 400));
            game.frame();
            game.up(0, from + Vec2(300, 400));
            game.advance(0.5);
            note();
            game.show(makeMakeupScene());
            game.advance(0.3);
            auto* makeup = game.screen<MakeupView>();
            game.tap(makeup->bottomTools[1]);
            game.advance(0.7);
            for (Sprite** items : {makeup->hairItems, makeup->eyeballItems})
                if (shown(items[2]) && onScreen(GameHarness::screenPoint(items[2]))) game.tap(items[2]);
            game.advance(0.5);
            note();
            busyDressup(game);
            note();
        }
        game.show(makeMainMenuScene());
        game.advance(0.5);
        note();
        peak = double(peakRssBytes());
    }
    state.counters["rss_start_MiB"] = start / MiB;
    state.counters["rss_peak_MiB"] = peak / MiB;
    state.counters["largest_scene_textures_MiB"] = largestScene / MiB;
    state.counters["cache_peak_MiB"] = cachePeak / MiB;
}
BENCHMARK(wholePlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
