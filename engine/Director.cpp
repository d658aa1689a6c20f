#include "engine/Director.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/Log.hpp"
#include "engine/Text.hpp"
#include "engine/Trace.hpp"

extern char** environ;

namespace engine {

UrlOpener spawnOpener(const std::string& program) {
    return [program](const std::string& target) {
        // No shell: the program and the URL are two whole arguments. A URL never starts with "-",
        // so that is a relative path, kept from being read as an option.
        std::string url = (!target.empty() && target[0] == '-') ? "./" + target : target;
        std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
        // Openers started earlier and finished since are reaped here, ours only, never another
        // part of the process's children.
        static std::vector<pid_t> started;
        started.erase(
            std::remove_if(started.begin(), started.end(), [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; }),
            started.end());
        pid_t pid = 0;
        int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
        if (rc != 0) {
            log("engine: cannot start %s to open a link", program.c_str());
            return false;
        }
        started.push_back(pid);
        return true;
    };
}

Director& Director::instance() {
    static Director d;
    return d;
}

Director::Director() : nullRenderer_(std::make_unique<Renderer>(nullptr, 768, 1024)) {
    // Made before the director, the codec outlives it and so the picture worker it joins.
    (void)pictureCodec();
    textures_.setRenderer(nullRenderer_.get());
    opener_ = spawnOpener("xdg-open");
}

Director::~Director() {
    textures_.stopPrefetch();
    running_ = Ptr<Scene>();
    next_ = Ptr<Scene>();
    afterRender_.clear();
    frames_.clear();
    Font::clearCache();
    textures_.removeAll();
    textures_.setBudget(TextureCache::kDefaultBudget);
    view_ = Ptr<View>();
}

Renderer& Director::renderer() { return view_ ? view_->renderer() : *nullRenderer_; }

void Director::setOpenGLView(View* view) {
    view_ = view;
    textures_.removeAll();
    textures_.setRenderer(&renderer());
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(768, 1024); }

Vec2 Director::convertToGL(Vec2 p) const {
    if (view_) return view_->viewToDesign(p);
    return {p.x, 1024 - p.y};
}

namespace {
std::string sceneClass(const Scene* s) {
    if (!s) return "-";
    for (const Node* c : s->getChildren())
        if (!c->getName().empty()) return c->getName();
    return "-";
}
}  // namespace

void Director::runWithScene(Scene* scene) {
    if (!scene || next_) return;
    trace("[scene] run %s scaleY=%.2f", sceneClass(scene).c_str(), double(scene->getScaleY()));
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    events_.setEnabled(true);
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    // A change is already on its way: the player asked first (a back key before a pending
    // redirect comes due), so this one is dropped with the scene made for it.
    if (!scene) return;
    if (next_) {
        // Made for nothing: the trace says so, or a run reads as if both changes happened.
        trace("[scene] drop %s scaleY=%.2f (already changing to %s)", sceneClass(scene).c_str(),
              double(scene->getScaleY()), sceneClass(next_.get()).c_str());
        return;
    }
    trace("[scene] replace %s scaleY=%.2f", sceneClass(scene).c_str(), double(scene->getScaleY()));
    if (!running_) {
        running_ = scene;
        events_.setEnabled(true);
        scene->onEnter();
        return;
    }
    next_ = scene;
}

bool Director::isLeaving(const Node* node) const {
    if (!next_ || !running_ || !node) return false;
    while (node->getParent()) node = node->getParent();
    return node == running_.get();
}

void Director::swapScene() {
    {
        Ptr<Scene> old = running_;
        running_ = next_;
        next_ = Ptr<Scene>();
        if (old) {
            old->onExit();
            old->cleanup();
        }
    }
    // The scene left is gone now: what only the cache still holds can go if it is over its budget.
    // A budget in the settings store (in MiB) wins over the one the host set.
    if (settings_.has(kTextureBudgetKey)) {
        // Whatever the file says, a budget between nothing and a terabyte.
        double mib = settings_.getFloat(kTextureBudgetKey);
        mib = std::isfinite(mib) ? std::clamp(mib, 0.0, 1048576.0) : 512.0;
        textures_.setBudget(static_cast<size_t>(mib * 1048576.0));
    }
    // What was decoded ahead for this change and not used by the new scene goes too.
    textures_.dropPrefetched();
    textures_.newScene();
    textures_.trim();
    events_.resetTouches();
    // A scene left while events were switched off must not leave the game deaf.
    events_.setEnabled(true);
    if (running_) running_->onEnter();
}

void Director::end() {
    textures_.stopPrefetch();
    ended_ = true;
    animating_ = false;
}

void Director::queueTouch(EventDispatcher::TouchPhase phase, int id, Vec2 viewPoint) {
    if (!animating_) return;
    InputEvent e;
    e.phase = phase;
    e.id = id;
    e.point = viewPoint;
    input_.push_back(e);
}

void Director::queueKey(int keyCode, bool pressed) {
    if (!animating_) return;
    InputEvent e;
    e.key = true;
    e.id = keyCode;
    e.pressed = pressed;
    input_.push_back(e);
}

void Director::deliverInput() {
    std::vector<InputEvent> batch;
    batch.swap(input_);
    for (size_t i = 0; i < batch.size(); ++i) {
        if (ended_) break;
        if (next_) {
            // A change asked for earlier in this frame: what is left goes to the new scene at the
            // next frame's start (a finger it never saw go down is not followed there), never to
            // the one that is leaving.
            input_.insert(input_.begin(), batch.begin() + long(i), batch.end());
            break;
        }
        const InputEvent& e = batch[i];
        if (e.key)
            events_.dispatchKey(e.id, e.pressed, running_.get());
        else
            events_.dispatchTouch(e.phase, e.id, e.point, running_.get());
    }
}

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueLock_);
    mainQueue_.push_back(std::move(fn));
}

size_t Director::pendingMainThreadCalls() {
    std::lock_guard<std::mutex> lock(queueLock_);
    return mainQueue_.size();
}

void Director::runMainThreadCalls() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(queueLock_);
        calls.swap(mainQueue_);
    }
    for (auto& fn : calls) fn();
}

void Director::queueAfterRender(std::function<void()> fn) { afterRender_.push_back(std::move(fn)); }

bool Director::openURL(const std::string& url) {
    trace("[url] open %s", url.c_str());
    return opener_ ? opener_(url) : false;
}

void Director::mainLoop(double dt) {
    if (ended_ || !animating_) return;
    if (!(dt >= 0) || dt > 1.0) dt = interval_;  // a stalled clock must not jump the game
    delta_ = dt;
    time_ += dt;
    ++frameCount_;
    if (next_) swapScene();
    runMainThreadCalls();
    deliverInput();
    if (!ended_) scheduler_.update(dt);
    if (!ended_) actions_.update(dt);
    if (!ended_) {
        if (screenDrawing_) {
            drawFrame(true);
        } else {
            runAfterRender();
        }
    }
    AutoreleasePool::instance().drain();
}

void Director::drawFrame(bool present) {
    Renderer& r = renderer();
    r.beginScreen();
    if (running_) running_->visit(r, Affine::identity());
    if (overlay_) overlay_(r);
    r.endScreen();
    if (present) {
        runAfterRender();
        r.present();
    }
}

void Director::runAfterRender() {
    std::vector<std::function<void()>> after;
    after.swap(afterRender_);
    for (auto& fn : after) fn();
}

void Director::reset() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = Ptr<Scene>();
    next_ = Ptr<Scene>();
    input_.clear();
    {
        std::lock_guard<std::mutex> lock(queueLock_);
        mainQueue_.clear();
    }
    afterRender_.clear();
    textures_.stopPrefetch();
    textures_.prefetcher().setLimit(PicturePrefetch::kDefaultLimit);
    AutoreleasePool::instance().drain();
    events_.removeAllEventListeners();
    events_.resetTouches();
    events_.setEnabled(true);
    frames_.clear();
    textures_.removeAll();
    textures_.newScene();
    textures_.setBudget(TextureCache::kDefaultBudget);
    view_ = Ptr<View>();
    textures_.setRenderer(nullRenderer_.get());
    overlay_ = nullptr;
    opener_ = spawnOpener("xdg-open");
    audio_.reset();
    animating_ = true;
    ended_ = false;
    stats_ = false;
    screenDrawing_ = true;
    time_ = 0;
    delta_ = 0;
    frameCount_ = 0;
}

namespace {
Application* g_app = nullptr;
}
Application::Application() { g_app = this; }
Application::~Application() {
    if (g_app == this) g_app = nullptr;
}
Application* Application::getInstance() { return g_app; }

}  // namespace engine
