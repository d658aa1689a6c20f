// The Android bridge: the game's four operations as calls of static methods of the Java class
// com.pomelune.game.PomeluneBridge (showBanner(int), showFullscreenAd(), shareImage(String)).
#pragma once
#include <jni.h>

#include "platform/Bridge.hpp"

class JniBridge : public AdBridge {
public:
    // Finds the Java class with the loading thread's class loader (call from JNI_OnLoad); without
    // it every call is a log line and nothing more.
    JniBridge(JavaVM* vm, JNIEnv* env);
    ~JniBridge() override;
    // On Android the Java side sets itself up: nothing to do.
    void platformSetup() override {}
    void showBanner(int position) override;
    void showFullscreenAd() override;
    void shareImage(const std::string& fullPath) override;
    bool ready() const { return bridgeClass_ != nullptr; }
    // The process has begun to end: from now on no call goes to Java, and the destructor leaves
    // the VM alone.
    static void processEnding();

    static constexpr const char* kClassName = "com/pomelune/game/PomeluneBridge";

private:
    // The calling thread's environment, attaching it if it is not a Java thread yet.
    JNIEnv* env();
    // Logs and clears a Java exception a call left; returns whether there was one.
    bool clearException(JNIEnv* e, const char* what);

    JavaVM* vm_ = nullptr;
    jclass bridgeClass_ = nullptr;  // a global reference
    jmethodID showBanner_ = nullptr, showFullscreenAd_ = nullptr, shareImage_ = nullptr;
};
