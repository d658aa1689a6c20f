// A cold scene change as the main thread pays it: from the frame that makes the next screen to that
// screen's first drawn frame, with a picture budget of nothing (every change frees what the new
// screen does not show, so nothing of it is left warm). Measured twice in the same run: decoding on
// the spot, as a change at once does, and with the screen's pictures decoded ahead by the worker
// during the wait before the change (the screens wait 1 s, the splash 3 s).
//
// Counters, per change: "cold_ms" decoding on the spot, "ahead_ms" after the prefetch (each the
// making and the first frame; "*_make_ms" the making alone), "frame_ms" a later frame of the same
// screen, "*_extra_ms" what the change costs beyond that frame, "frames" ahead_ms over one frame
// at 60 Hz (the goal: at most 1), "worker_ms" the worker's time for the screen's list (it must fit
// in the wait), "held_MiB" the pictures it holds for the change, "decoded_here" pictures the main
// thread still decoded after the prefetch, "pictures" pictures the screen shows.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/SceneFactories.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
constexpr double kFrameMs = 1000.0 / 60.0;

// Making the screen, asking for the change, and the next frame, which swaps and draws it; `made`
// gets the making alone.
double changeTo(GameHarness& game, SceneFactory make, double& made) {
    auto t0 = Clock::now();
    Scene* s = make();
    made += since(t0) * 1e3;
    Director::instance().replaceScene(s);
    game.frame();
    return since(t0) * 1e3;
}

void sceneChange(benchmark::State& state, SceneFactory make) {
    GameHarness::Options o;
    o.pixels = true;
    GameHarness game(o);
    game.toMainMenu();
    TextureCache& cache = Director::instance().textures();
    cache.setBudget(0);
    double cold = 0, ahead = 0, worker = 0, coldMade = 0, aheadMade = 0, frame = 0, held = 0;
    size_t decodedHere = 0, pictures = 0;
    for (auto _ : state) {
        game.show(Scene::create());  // nothing of the screen held any more
        cold += changeTo(game, make, coldMade);
        pictures = cache.count();

        game.show(Scene::create());
        auto w0 = Clock::now();
        prefetchScene(make);
        cache.prefetcher().waitIdle();  // the wait before the change, as far as the worker goes
        worker += since(w0) * 1e3;
        held = double(cache.prefetcher().bytesHeld()) / 1048576.0;
        size_t before = cache.decodedHere();
        ahead += changeTo(game, make, aheadMade);
        decodedHere += cache.decodedHere() - before;
        auto f0 = Clock::now();
        game.frame();  // what any frame of the new screen costs
        frame += since(f0) * 1e3;
    }
    double n = double(state.iterations());
    state.counters["cold_ms"] = cold / n;
    state.counters["ahead_ms"] = ahead / n;
    state.counters["frames"] = ahead / n / kFrameMs;
    state.counters["frame_ms"] = frame / n;
    state.counters["cold_extra_ms"] = (cold - frame) / n;
    state.counters["ahead_extra_ms"] = (ahead - frame) / n;
    state.counters["cold_make_ms"] = coldMade / n;
    state.counters["ahead_make_ms"] = aheadMade / n;
    state.counters["worker_ms"] = worker / n;
    state.counters["decoded_here"] = double(decodedHere) / n;
    state.counters["pictures"] = double(pictures);
    state.counters["held_MiB"] = held;
}

#define CHANGE(name, factory) \
    BENCHMARK_CAPTURE(sceneChange, name, factory)->Unit(benchmark::kMillisecond)->Iterations(8)
CHANGE(to_menu, makeMainMenuScene);
CHANGE(to_character_choice, makeCharacterChoiceScene);
CHANGE(to_level_choice, makeLevelChoiceScene);
CHANGE(to_spa, makeSpaScene);
CHANGE(to_makeup, makeMakeupScene);
CHANGE(to_dressup, makeDressupScene);

}  // namespace

BENCHMARK_MAIN();
