// The native entry points the Android activity calls: the load hook, the ad layer's two squeeze
// callbacks and the video player's completion. Real JNI functions; they build against any jni.h.
#include <jni.h>

#include <memory>

#include "app/GameApp.hpp"
#include "engine/Director.hpp"
#include "platform/JniBridge.hpp"

namespace {
JavaVM* g_vm = nullptr;
}

// The Java VM the library was loaded into (null before the load hook).
JavaVM* pomeluneJavaVM() { return g_vm; }

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // The game's ad and share calls go to the Java side from now on.
    setBridge(std::make_unique<JniBridge>(vm, static_cast<JNIEnv*>(env)));
    pomeluneStartup(env);
    return JNI_VERSION_1_6;
}

// The ad layer calls these on its own thread; the game answers on its main thread, at the next
// frame start.
JNIEXPORT void JNICALL Java_com_pomelune_game_PomeluneBridge_scaleUpView(JNIEnv*, jobject, jfloat ratio) {
    float r = ratio;
    engine::Director::instance().runOnMainThread([r] { scaleUpView(nullptr, nullptr, r); });
}

JNIEXPORT void JNICALL Java_com_pomelune_game_PomeluneBridge_scaleDownView(JNIEnv*, jobject) {
    engine::Director::instance().runOnMainThread([] { scaleDownView(nullptr, nullptr); });
}

JNIEXPORT void JNICALL Java_com_pomelune_game_PomeluneVideo_videoPlaybackCompleted(JNIEnv* env, jobject object) {
    videoPlaybackCompleted(env, object);
}

}  // extern "C"
