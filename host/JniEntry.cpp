// The native entry points the Android activity calls: the load hook, the ad layer's two squeeze
// callbacks and the video player's completion. Real JNI functions; they build against any jni.h.
#include <jni.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/Random.hpp"
#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Ref.hpp"
#include "host/JniGate.hpp"
#include "platform/JniBridge.hpp"

namespace {
JavaVM* g_vm = nullptr;

// Plain atomics: nothing to destroy, so they stay sound through the static destructors.
std::atomic<bool> g_closing{false};
std::atomic<int> g_inside{0};
std::atomic<long> g_dropped{0};
thread_local int t_depth = 0;

// How long the end waits for calls still inside before it gives up on an orderly end.
constexpr auto kDrainLimit = std::chrono::seconds(2);

// Runs at exit, before the game's objects are destroyed: no call gets in any more, and the ones
// inside finish first. A call that never finishes would keep the process from ending; then it
// ends at once, without the destructors that the call could still be using.
void closeGate() {
    g_closing.store(true);
    JniBridge::processEnding();
    int self = t_depth > 0 ? 1 : 0;  // the game's own exit comes from inside a call
    auto until = std::chrono::steady_clock::now() + kDrainLimit;
    while (g_inside.load() > self) {
        if (std::chrono::steady_clock::now() > until) {
            engine::log("pomelune: a native call did not finish while the process ended; ending at once");
            std::_Exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
}  // namespace

NativeCall::NativeCall() {
    if (t_depth++ > 0) {
        open_ = !g_closing.load();  // nested: the outer call already holds the gate
        return;
    }
    g_inside.fetch_add(1);
    counted_ = true;
    // Counted first, then looked: the end either sees this call inside or this call sees the end.
    open_ = !g_closing.load();
    if (!open_) {
        g_inside.fetch_sub(1);
        counted_ = false;
        g_dropped.fetch_add(1);
    }
}

NativeCall::~NativeCall() {
    --t_depth;
    if (counted_) g_inside.fetch_sub(1);
}

long droppedNativeCalls() { return g_dropped.load(); }

// The Java VM the library was loaded into (null before the load hook).
JavaVM* pomeluneJavaVM() { return g_vm; }

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    NativeCall call;
    if (!call) return JNI_ERR;
    g_vm = vm;
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // The game's ad and share calls go to the Java side from now on.
    setBridge(std::make_unique<JniBridge>(vm, static_cast<JNIEnv*>(env)));
    // A phone's run takes its chance afresh each launch, as the desktop's does without --seed.
    gameConfig().seed = freshRandomSeed();
    pomeluneStartup(env);
    // Registered after the engine's lasting objects exist, so at exit it runs before they go.
    engine::Director::instance();
    engine::AutoreleasePool::instance();
    gameConfig();
    std::atexit(closeGate);
    return JNI_VERSION_1_6;
}

// The ad layer calls these on its own thread; the game answers on its main thread, at the next
// frame start.
JNIEXPORT void JNICALL Java_com_pomelune_game_PomeluneBridge_scaleUpView(JNIEnv*, jobject, jfloat ratio) {
    NativeCall call;
    if (!call) return;
    postScaleUpView(ratio);
}

JNIEXPORT void JNICALL Java_com_pomelune_game_PomeluneBridge_scaleDownView(JNIEnv*, jobject) {
    NativeCall call;
    if (!call) return;
    postScaleDownView();
}

JNIEXPORT void JNICALL Java_com_pomelune_game_PomeluneVideo_videoPlaybackCompleted(JNIEnv* env, jobject object) {
    NativeCall call;
    if (!call) return;
    videoPlaybackCompleted(env, object);
}

}  // extern "C"
