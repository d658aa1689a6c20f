// The desktop's stand-in for the phone's ad and sharing bridge: a banner strip drawn at the bottom
// that, a moment after it appears, asks the game to squeeze its picture (as the Java side does);
// a full-screen ad that a tap or any key closes; sharing and store links through the desktop's
// opener, started without a shell.
#pragma once
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.hpp"
#include "platform/Bridge.hpp"
#include "platform/StoreLink.hpp"

class DesktopBridge : public AdBridge, public AdInput {
public:
    // How "a moment later" is measured: real time from a short-lived thread (a window), or game
    // frames (headless replays, which must play the same every time).
    enum class Clock { RealTime, GameFrames };

    // The vertical squeeze a banner asks for, and after how long.
    static constexpr float kBannerRatio = 0.9f;
    static constexpr int kSqueezeDelayMs = 500;
    static constexpr int kSqueezeDelayFrames = 30;

    // scaleUp is the game's squeeze callback; the bridge posts it onto the main thread itself.
    // openFile hands a saved picture to the desktop (xdg-open); when empty, nothing is opened.
    DesktopBridge(Clock clock, std::function<void(float)> scaleUp, engine::UrlOpener openFile);
    ~DesktopBridge() override;

    void platformSetup() override;
    void showBanner(int position) override;
    void showFullscreenAd() override;
    void shareImage(const std::string& fullPath) override;

    // Called by the host after every frame: counts frames towards the banner's squeeze.
    void frameDone();
    // While the full-screen ad shows, input goes to it: these return true when the ad took the
    // event. A finished tap or any key released closes the ad.
    bool takeTouch(engine::EventDispatcher::TouchPhase phase, int id) override;
    bool takeKey(int keyCode, bool pressed) override;

    bool bannerShown() const { return banner_; }
    bool fullscreenShown() const { return fullscreen_; }
    // Frees the ad pictures; call while the view (and its renderer) still exists.
    void releaseTextures();

private:
    void postSqueeze();
    void installOverlay();
    void draw(engine::Renderer& r);

    Clock clock_;
    std::function<void(float)> scaleUp_;
    engine::UrlOpener openFile_;
    bool banner_ = false, fullscreen_ = false;
    int framesToSqueeze_ = -1;
    std::set<int> adTouches_;  // fingers that went down on the full-screen ad
    std::vector<std::thread> timers_;
    // The ad pictures, made in the backend they were first drawn with.
    const engine::RenderBackend* textureOwner_ = nullptr;
    engine::Ptr<engine::Texture> bannerTexture_, cardTexture_, veilTexture_;
};

// Starts `program` with the link or path as its one argument, without a shell (as spawnOpener),
// but one request at a time: while the program started for the last request still runs, a new
// request is ignored with one log line (thirty quick taps on share open one viewer, not thirty).
// Each opener made here keeps its own last request.
engine::UrlOpener oneAtATimeOpener(const std::string& program);

// What starts the outside program for links and shared pictures: the program named, else the
// desktop's opener in a window; scripted play without a program named starts nothing (an empty
// launcher), so a replay never opens a browser or an image viewer. Each launcher ignores a
// repeat while its last child still runs.
engine::UrlOpener desktopLauncher(const std::string& program, bool headless);
