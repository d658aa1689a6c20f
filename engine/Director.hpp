// The director runs the frame loop and owns the engine's services; Application is the base of
// the game's app object with the lifecycle handlers.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Actions.hpp"
#include "engine/Audio.hpp"
#include "engine/Events.hpp"
#include "engine/Node.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Settings.hpp"
#include "engine/Sprite.hpp"
#include "engine/View.hpp"

namespace engine {

// Opens a URL or file outside the game; returns whether the opener could be started.
using UrlOpener = std::function<bool(const std::string&)>;
// An opener that starts `program URL` directly, without a shell, the URL as one argument.
UrlOpener spawnOpener(const std::string& program);

class Director {
public:
    // The settings key of the picture cache's budget in MiB (see TextureCache::setBudget).
    static constexpr const char* kTextureBudgetKey = "texture_budget_mb";

    static Director& instance();
    // Frees scenes and pictures before the view whose renderer made them.
    ~Director();

    // --- services --------------------------------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }
    TextureCache& textures() { return textures_; }
    SpriteFrameCache& frames() { return frames_; }
    Settings& settings() { return settings_; }
    Audio& audio() { return audio_; }
    // The view's renderer, or one that draws nothing when there is no view.
    Renderer& renderer();

    // --- view ----------------------------------------------------------------------------------
    void setOpenGLView(View* view);
    View* getOpenGLView() const { return view_.get(); }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // The design size (what the game lays out in).
    Size getWinSize() const;
    // View pixels (origin top left) to design units (origin bottom left).
    Vec2 convertToGL(Vec2 viewPoint) const;

    // --- scenes --------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame: the asking handler finishes on a live scene,
    // then the old scene leaves with its listeners, timers and actions, and events are switched
    // back on. From the moment it is asked for, the old scene's timers and actions no longer run,
    // and a later change asked for before the new scene starts is dropped: the first one wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getNextScene() const { return next_.get(); }
    // Whether the node belongs to the running scene while a change away from it is on its way.
    bool isLeaving(const Node* node) const;
    // Stops the loop for good: the host returns and the process exits 0.
    void end();
    bool hasEnded() const { return ended_; }

    // --- frame loop ----------------------------------------------------------------------------
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // One frame of dt seconds: pending scene, main-thread queue, input, timers, actions, drawing.
    // Does nothing while the loop is stopped or ended.
    void mainLoop(double dt);
    // Draws the running scene (and the overlay) to the screen; with present, shows it.
    void drawFrame(bool present);
    // Off: frames still run (render textures, saves) but the screen is not drawn; for headless
    // runs that only look at the screen when asked.
    void setScreenDrawing(bool on) { screenDrawing_ = on; }
    double frameDelta() const { return delta_; }
    uint64_t frameCount() const { return frameCount_; }
    double time() const { return time_; }

    // --- input (queued by the host, delivered at the next frame start) --------------------------
    void queueTouch(EventDispatcher::TouchPhase phase, int id, Vec2 viewPoint);
    void queueKey(int keyCode, bool pressed);

    // --- threads and after-render work ---------------------------------------------------------
    // From any thread: runs fn on the main thread at the next frame start.
    void runOnMainThread(std::function<void()> fn);
    size_t pendingMainThreadCalls();
    // Runs what other threads have posted so far, now (at the end: the completions of the last
    // saves still say where their files went).
    void runMainThreadCalls();
    // Runs fn after the next frame has been drawn (saves of render textures).
    void queueAfterRender(std::function<void()> fn);

    // --- outside ---------------------------------------------------------------------------------
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    bool openURL(const std::string& url);
    // Drawn over the scene every frame (the desktop's simulated ad banner).
    void setOverlay(std::function<void(Renderer&)> overlay) { overlay_ = std::move(overlay); }

    // Back to a fresh engine: no scene, no view, empty caches and queues (tests, shutdown).
    void reset();

private:
    Director();
    void swapScene();
    void runAfterRender();
    void deliverInput();

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    TextureCache textures_;
    SpriteFrameCache frames_;
    Settings settings_;
    Audio audio_;
    Ptr<View> view_;
    std::unique_ptr<Renderer> nullRenderer_;
    Ptr<Scene> running_, next_;
    bool stats_ = false, animating_ = true, ended_ = false, screenDrawing_ = true;
    double interval_ = 1.0 / 60, delta_ = 0, time_ = 0;
    uint64_t frameCount_ = 0;

    struct InputEvent {
        bool key = false;
        EventDispatcher::TouchPhase phase = EventDispatcher::TouchPhase::Began;
        int id = 0;
        Vec2 point;
        bool pressed = false;
    };
    std::vector<InputEvent> input_;
    std::mutex queueLock_;
    std::vector<std::function<void()>> mainQueue_;
    std::vector<std::function<void()>> afterRender_;
    UrlOpener opener_;
    std::function<void(Renderer&)> overlay_;
};

// The base of the game's application object.
class Application {
public:
    Application();
    virtual ~Application();
    // The one application object.
    static Application* getInstance();
    // Asks for the rendering-context attributes before the view is made.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    bool openURL(const std::string& url) { return Director::instance().openURL(url); }
};

}  // namespace engine
