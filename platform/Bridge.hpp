// The ad and sharing bridge: the four operations the game calls on the host side. Every call
// returns at once; the host answers, if at all, through scaleUpView and scaleDownView.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Events.hpp"

class AdBridge {
public:
    virtual ~AdBridge() = default;
    // First step of the launch.
    virtual void platformSetup() = 0;
    // A banner at the given position (the game always passes 0). Asking again is harmless.
    virtual void showBanner(int position) = 0;
    virtual void showFullscreenAd() = 0;
    // Opens the share sheet for a written picture, by its full path.
    virtual void shareImage(const std::string& fullPath) = 0;
};

// What a shown ad takes of the host's input before the game sees it: each returns true when the
// ad took the event.
class AdInput {
public:
    virtual ~AdInput() = default;
    virtual bool takeTouch(engine::EventDispatcher::TouchPhase phase, int id) = 0;
    virtual bool takeKey(int keyCode, bool pressed) = 0;
};

// The bridge in use (never null: a silent one until another is set).
AdBridge& bridge();
void setBridge(std::unique_ptr<AdBridge> b);

// Shows nothing and never squeezes (desktop "--ads off").
class SilentBridge : public AdBridge {
public:
    void platformSetup() override {}
    void showBanner(int) override {}
    void showFullscreenAd() override {}
    void shareImage(const std::string&) override {}
};

// Keeps every call, for tests.
class RecordingBridge : public AdBridge {
public:
    struct Call {
        std::string op;   // "platformSetup", "showBanner", "showFullscreenAd", "shareImage"
        std::string arg;  // the banner position or the path
    };
    void platformSetup() override;
    void showBanner(int position) override;
    void showFullscreenAd() override;
    void shareImage(const std::string& fullPath) override;
    int count(const std::string& op) const;
    std::vector<Call> calls;
};

// Prints one trace line per call ("[bridge] showBanner 0") before handing it on.
class TracingBridge : public AdBridge {
public:
    explicit TracingBridge(std::unique_ptr<AdBridge> inner) : inner_(std::move(inner)) {}
    void platformSetup() override;
    void showBanner(int position) override;
    void showFullscreenAd() override;
    void shareImage(const std::string& fullPath) override;
    AdBridge* inner() const { return inner_.get(); }

private:
    std::unique_ptr<AdBridge> inner_;
};
