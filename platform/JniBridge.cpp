#include "platform/JniBridge.hpp"

#include <atomic>

#include "engine/Log.hpp"

namespace {
// Set once when the process has begun to end: the VM may be stopping every thread that enters
// it, so nothing of ours calls into it any more.
std::atomic<bool> g_ending{false};
}  // namespace

void JniBridge::processEnding() { g_ending.store(true); }

JniBridge::JniBridge(JavaVM* vm, JNIEnv* e) : vm_(vm) {
    if (!e) return;
    jclass local = e->FindClass(kClassName);
    if (clearException(e, "finding the Java bridge") || !local) return;
    bridgeClass_ = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    showBanner_ = e->GetStaticMethodID(bridgeClass_, "showBanner", "(I)V");
    clearException(e, "finding showBanner(int)");
    showFullscreenAd_ = e->GetStaticMethodID(bridgeClass_, "showFullscreenAd", "()V");
    clearException(e, "finding showFullscreenAd()");
    shareImage_ = e->GetStaticMethodID(bridgeClass_, "shareImage", "(Ljava/lang/String;)V");
    clearException(e, "finding shareImage(String)");
}

JniBridge::~JniBridge() {
    // At the process's end the global reference goes with the VM.
    if (!bridgeClass_ || g_ending.load()) return;
    if (JNIEnv* e = env()) e->DeleteGlobalRef(bridgeClass_);
}

JNIEnv* JniBridge::env() {
    if (!vm_ || g_ending.load()) return nullptr;
    void* e = nullptr;
    if (vm_->GetEnv(&e, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(e);
    // The game's main thread is a native one on some hosts: it joins the VM once and stays.
    if (vm_->AttachCurrentThread(&e, nullptr) == JNI_OK) return static_cast<JNIEnv*>(e);
    return nullptr;
}

bool JniBridge::clearException(JNIEnv* e, const char* what) {
    if (!e->ExceptionCheck()) return false;
    e->ExceptionClear();
    engine::log("pomelune: Java bridge: an exception while %s", what);
    return true;
}

void JniBridge::showBanner(int position) {
    JNIEnv* e = env();
    if (g_ending.load()) return;
    if (!e || !showBanner_) {
        engine::log("pomelune: no Java bridge for showBanner");
        return;
    }
    e->CallStaticVoidMethod(bridgeClass_, showBanner_, jint(position));
    clearException(e, "showing a banner");
}

void JniBridge::showFullscreenAd() {
    JNIEnv* e = env();
    if (g_ending.load()) return;
    if (!e || !showFullscreenAd_) {
        engine::log("pomelune: no Java bridge for showFullscreenAd");
        return;
    }
    e->CallStaticVoidMethod(bridgeClass_, showFullscreenAd_);
    clearException(e, "showing a full-screen ad");
}

void JniBridge::shareImage(const std::string& fullPath) {
    JNIEnv* e = env();
    if (g_ending.load()) return;
    if (!e || !shareImage_) {
        engine::log("pomelune: no Java bridge for shareImage");
        return;
    }
    jstring path = e->NewStringUTF(fullPath.c_str());
    if (clearException(e, "passing the picture's path") || !path) return;
    e->CallStaticVoidMethod(bridgeClass_, shareImage_, path);
    clearException(e, "sharing a picture");
    e->DeleteLocalRef(path);
}
