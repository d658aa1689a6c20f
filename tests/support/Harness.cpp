#include "tests/support/Harness.hpp"

#include <cstdlib>
#include <filesystem>

using namespace engine;

#ifndef POMELUNE_TEST_ASSETS
#define POMELUNE_TEST_ASSETS "assets"
#endif

namespace {
// The process id separates test programs running side by side, the counter separates harnesses
// within one program. Removing the folder first clears what an earlier process with the same id
// may have left.
std::string freshFolder() {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("pomelune-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

// The order matters: old state is reset first, the writable folder is set before the settings are
// read from it, and the view exists before the launch. The raw bridge and audio pointers are kept
// for reading back, as ownership moves to the engine.
GameHarness::GameHarness(const Options& options) : options_(options) {
    Director& d = Director::instance();
    d.reset();
    resetGameStateToInitial();
    setLogSink([this](const std::string& line) { logs_.push_back(line); });
    auto b = std::make_unique<RecordingBridge>();
    bridge_ = b.get();
    setBridge(std::move(b));
    auto a = std::make_unique<RecordingAudio>();
    audio_ = a.get();
    d.audio().setBackend(std::move(a));
    d.setUrlOpener([this](const std::string& url) {
        logs_.push_back("[opened] " + url);
        return true;
    });
    Files::setAssetFolder(options_.assets.empty() ? POMELUNE_TEST_ASSETS : options_.assets);
    dataDir_ = options_.dataDir.empty() ? freshFolder() : options_.dataDir;
    Files::setWritableFolder(dataDir_);
    d.settings().load(Files::writablePath() + "settings.ini");
    d.setOpenGLView(View::createHeadless("pomelune", options_.width, options_.height, options_.pixels));
    if (options_.launch) launch();
}

GameHarness::~GameHarness() {
    Director::instance().reset();
    setBridge(nullptr);
    // The sink writes into this object's log, so it must be gone before the members are.
    setLogSink(nullptr);
    resetGameStateToInitial();
    // Only a folder made here is deleted; one passed in by the test stays, so a later harness can
    // start from its saved data.
    if (options_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void GameHarness::launch() {
    GameApp* app = pomeluneStartup(nullptr);
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
}

void GameHarness::frame() { Director::instance().mainLoop(1.0 / 60.0); }

void GameHarness::advance(double seconds) {
    // Rounded to the nearest frame: 2.9 seconds become 174 frames, and anything under half a frame
    // runs none.
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) frame();
}

void GameHarness::show(Scene* scene) {
    // A change the game asked for in the last frame would win over this one: let it land first.
    if (Director::instance().getNextScene()) frame();
    Director::instance().replaceScene(scene);
    frame();
}

void GameHarness::toMainMenu() {
    // Gives up quietly after 600 frames, ten seconds of game time, so the caller should check
    // which screen it got.
    for (int i = 0; i < 600 && screenName() != "Main_screen"; ++i) frame();
}

namespace {
Vec2 toView(Vec2 design) {
    View* v = Director::instance().getOpenGLView();
    // Without a view, the y axis is simply flipped for a screen 1024 high: a design y of 1000
    // becomes 24.
    return v ? v->designToView(design) : Vec2(design.x, 1024 - design.y);
}
}  // namespace

void GameHarness::down(int id, Vec2 p) {
    Director::instance().queueTouch(EventDispatcher::TouchPhase::Began, id, toView(p));
}
void GameHarness::move(int id, Vec2 p) {
    Director::instance().queueTouch(EventDispatcher::TouchPhase::Moved, id, toView(p));
}
void GameHarness::up(int id, Vec2 p) {
    Director::instance().queueTouch(EventDispatcher::TouchPhase::Ended, id, toView(p));
}
void GameHarness::cancel(int id, Vec2 p) {
    Director::instance().queueTouch(EventDispatcher::TouchPhase::Cancelled, id, toView(p));
}

void GameHarness::tap(Vec2 p) {
    down(0, p);
    frame();
    up(0, p);
    frame();
}

void GameHarness::drag(Vec2 from, Vec2 to, int steps) {
    down(0, from);
    frame();
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move(0, Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        frame();
    }
    up(0, to);
    frame();
}

void GameHarness::key(int code) {
    Director::instance().queueKey(code, true);
    Director::instance().queueKey(code, false);
    frame();
}

void GameHarness::background() {
    if (auto* app = Application::getInstance()) app->applicationDidEnterBackground();
}
void GameHarness::foreground() {
    if (auto* app = Application::getInstance()) app->applicationWillEnterForeground();
}

Vec2 GameHarness::screenPoint(const Node* node) {
    Size s = node->getContentSize();
    return screenPoint(node, Vec2(s.width / 2, s.height / 2));
}

Vec2 GameHarness::screenPoint(const Node* node, Vec2 local) { return node->convertToWorldSpace(local); }

Scene* GameHarness::scene() const { return Director::instance().getRunningScene(); }

Layer* GameHarness::layer() const {
    Scene* s = scene();
    if (!s) return nullptr;
    for (Node* c : s->getChildren())
        if (auto* l = dynamic_cast<Layer*>(c)) return l;
    return nullptr;
}

std::string GameHarness::screenName() const {
    Layer* l = layer();
    return l ? l->getName() : std::string();
}

int GameHarness::logCount(const std::string& text) const {
    int n = 0;
    for (auto& l : logs_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}
