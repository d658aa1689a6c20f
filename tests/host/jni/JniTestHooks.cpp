// Test-only natives for the Java check: boot the game headless inside the JVM, pump frames and
// read back what the squeeze callbacks did. Never part of the product library.
#include <jni.h>

#include <string>

#include "app/GameApp.hpp"
#include "engine/Engine.hpp"
#include "host/JniGate.hpp"
#include "platform/Bridge.hpp"

using namespace engine;

namespace {
std::string text(JNIEnv* env, jstring s) {
    const char* c = env->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}
}  // namespace

extern "C" {

// Loading this library must not run the product's load hook a second time.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_6; }

JNIEXPORT void JNICALL Java_JniCheck_launch(JNIEnv* env, jclass, jstring assets, jstring data) {
    Files::setAssetFolder(text(env, assets));
    Files::setWritableFolder(text(env, data));
    Director& d = Director::instance();
    d.settings().load(Files::writablePath() + "settings.ini");
    d.setOpenGLView(View::createHeadless("pomelune", 768, 1024, false));
    if (auto* app = static_cast<GameApp*>(Application::getInstance())) {
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
    }
}

// Frames come in as the activity's render thread would bring them: through the library's gate.
JNIEXPORT void JNICALL Java_JniCheck_pumpFrames(JNIEnv*, jclass, jint n) {
    NativeCall call;
    if (!call) return;
    for (jint i = 0; i < n; ++i) Director::instance().mainLoop(1.0 / 60.0);
}

JNIEXPORT jint JNICALL Java_JniCheck_pendingCalls(JNIEnv*, jclass) {
    return jint(Director::instance().pendingMainThreadCalls());
}

JNIEXPORT jfloat JNICALL Java_JniCheck_storedRatio(JNIEnv*, jclass) {
    return Director::instance().settings().getFloat("adScaleRatio", -1.0f);
}

JNIEXPORT jfloat JNICALL Java_JniCheck_sceneScaleY(JNIEnv*, jclass) {
    Scene* s = Director::instance().getRunningScene();
    return s ? s->getScaleY() : -1.0f;
}

JNIEXPORT jboolean JNICALL Java_JniCheck_hasApplication(JNIEnv*, jclass) {
    return Application::getInstance() != nullptr ? JNI_TRUE : JNI_FALSE;
}

// The game's own calls into the bridge, as the splash and the menu make them.
JNIEXPORT void JNICALL Java_JniCheck_gameShowsBanner(JNIEnv*, jclass) { bridge().showBanner(0); }
JNIEXPORT void JNICALL Java_JniCheck_gameShowsFullscreenAd(JNIEnv*, jclass) { bridge().showFullscreenAd(); }
JNIEXPORT void JNICALL Java_JniCheck_gameShares(JNIEnv* env, jclass, jstring path) {
    bridge().shareImage(text(env, path));
}

}  // extern "C"
