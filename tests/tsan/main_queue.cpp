// Several threads post work into the engine's main-thread queue (as the ad layer and the Java side
// do) while the main thread plays frames and drains it. Under ThreadSanitizer any unguarded
// access is a report; the program itself checks that every call ran once, on the main thread, in
// each thread's own order.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/Engine.hpp"

using namespace engine;

int main() {
    constexpr int kThreads = 6, kPosts = 3000;
    Director& d = Director::instance();
    d.setOpenGLView(View::createHeadless("tsan", 768, 1024, false));
    d.runWithScene(Scene::create());

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> lastSeen(kThreads, -1);  // touched by the posted calls only, on the main thread
    long ran = 0;
    int outOfOrder = 0, offThread = 0;
    std::atomic<int> started{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            ++started;
            for (int i = 0; i < kPosts; ++i) {
                d.runOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offThread;
                    if (lastSeen[size_t(t)] != i - 1) ++outOfOrder;
                    lastSeen[size_t(t)] = i;
                    ++ran;
                    // Work of the kind the callbacks do: the running scene's actions.
                    if (Scene* s = Director::instance().getRunningScene()) {
                        s->stopAllActions();
                        s->runAction(ScaleTo::create(0.5, 1.0f, 0.9f));
                    }
                });
                if (i % 64 == 0) (void)d.pendingMainThreadCalls();
                // Paced, so that the main thread drains many times while the posts still come.
                if (i % 25 == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
    long frames = 0;
    while (ran < long(kThreads) * kPosts && frames < 2000000) {
        d.mainLoop(1.0 / 60.0);
        if (++frames % 100 == 0) d.replaceScene(Scene::create());
    }
    for (auto& p : posters) p.join();
    d.mainLoop(1.0 / 60.0);
    d.reset();
    bool ok = ran == long(kThreads) * kPosts && outOfOrder == 0 && offThread == 0;
    std::printf(
        "main-thread queue: %ld calls from %d threads over %ld frames; %d out of order, %d off the main "
        "thread: %s\n",
        ran, kThreads, frames, outOfOrder, offThread, ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
