/*
 * Owns the one bridge the game's calls go through, and gives the recording and tracing bridges
 * their bodies. The tracing one wraps another bridge and passes each call on, while the recording
 * one only stores it.
 */
#include "platform/Bridge.hpp"

#include "engine/Trace.hpp"

namespace {
std::unique_ptr<AdBridge> g_bridge;
}

AdBridge& bridge() {
    // Made on first use, and again after setBridge was given null, so callers need no null check.
    if (!g_bridge) g_bridge = std::make_unique<SilentBridge>();
    return *g_bridge;
}

// Destroys the previous bridge, so a reference obtained earlier from bridge() must not be used
// after this.
void setBridge(std::unique_ptr<AdBridge> b) { g_bridge = std::move(b); }

void RecordingBridge::platformSetup() { calls.push_back({"platformSetup", ""}); }
void RecordingBridge::showBanner(int position) { calls.push_back({"showBanner", std::to_string(position)}); }
void RecordingBridge::showFullscreenAd() { calls.push_back({"showFullscreenAd", ""}); }
void RecordingBridge::shareImage(const std::string& fullPath) { calls.push_back({"shareImage", fullPath}); }
int RecordingBridge::count(const std::string& op) const {
    int n = 0;
    for (auto& c : calls)
        if (c.op == op) ++n;
    return n;
}

void TracingBridge::platformSetup() {
    // Traced before the call, so this line comes ahead of anything the inner bridge prints.
    engine::trace("[bridge] platformSetup");
    inner_->platformSetup();
}
void TracingBridge::showBanner(int position) {
    engine::trace("[bridge] showBanner %d", position);
    inner_->showBanner(position);
}
void TracingBridge::showFullscreenAd() {
    engine::trace("[bridge] showFullscreenAd");
    inner_->showFullscreenAd();
}
void TracingBridge::shareImage(const std::string& fullPath) {
    engine::trace("[bridge] shareImage %s", fullPath.c_str());
    inner_->shareImage(fullPath);
}
