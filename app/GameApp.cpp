#include "app/GameApp.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>

#include "app/AndroidLog.hpp"
#include "app/AssetCheck.hpp"
#include "app/GameScenes.hpp"
#include "common/Helpers.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Random.hpp"
#include "core/SceneFactories.hpp"
#include "core/Strings.hpp"
#include "core/Switches.hpp"
#include "platform/Bridge.hpp"
#include "scenes/front/FrontLook.hpp"

using namespace engine;

namespace {
constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr const char* kViewName = "pomelune";
constexpr const char* kMusic = "BG_sound.mp3";
constexpr float kAdScaleTime = 0.5f;

// Held by the one settings write waiting for the end of this frame; expired once it has run (or
// was dropped with the frame's other after-render work).
std::weak_ptr<int> g_flushQueued;

// The settings file written once at the end of the frame, however many callbacks changed it.
void flushAfterThisFrame() {
    if (!g_flushQueued.expired()) return;
    auto token = std::make_shared<int>(0);
    g_flushQueued = token;
    Director::instance().queueAfterRender([token] { Director::instance().settings().flush(); });
}

constexpr float kDesignWidth = 768, kDesignHeight = 1024;
// The letterbox bars: the soft lilac between the menu's pink and violet.
constexpr Colour4 kBarColour{0xea, 0xd8, 0xf6, 0xff};
}  // namespace

GameApp* pomeluneStartup(void*) {
    static GameApp* app = nullptr;
    androidLogDebug("main", "pomelune: native start-up, creating the application");
    if (!app) app = new GameApp;  // lives for the whole process
    return app;
}

void GameApp::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    View::setGLContextAttrs(attrs);
}

void GameApp::prepareFirstScreen() {
    // Decoded while the display is reached and the window opened, which takes longer (a page,
    // with one thread, decodes it in a task of its own before the launch).
    const std::string first = front::kSplashPicture;
    Director::instance().textures().prefetcher().request({{first, Files::assetPath(first)}});
}

bool GameApp::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    bridge().platformSetup();
    if (!director.getOpenGLView()) director.setOpenGLView(View::create(kViewName));
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    // Every screen is laid out for portrait, so the portrait design area is kept in any window
    // shape, as large as it fits, with soft bars in the free space (a wide window too).
    View* view = director.getOpenGLView();
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::ShowAll);
    view->setBarColour(kBarColour);
    // Looking at every asset file takes a while: do it once the splash is on screen, at the start
    // of the second frame, so the game shows at once.
    if (!gameConfig().assetsArriveLater)
        director.queueAfterRender([] { Director::instance().runOnMainThread([] { checkGameAssets(); }); });
    director.audio().preloadBackgroundMusic(kMusic);
    // A squeeze left by an earlier run never survives a new launch; the file is written at the
    // start of the second frame, once the splash shows.
    director.settings().setFloat(kAdScaleKey, 1.0f);
    director.queueAfterRender(
        [] { Director::instance().runOnMainThread([] { Director::instance().settings().flush(); }); });
    // Every chance the run takes comes from one seed: --seed repeats a run.
    seedGameRandom(gameConfig().seed);
    ParticleSystem::setSeedSource([] { return uint32_t(gameRandom()()); });
    log("pomelune: chance seeded with %u (--seed %u plays the same)", gameConfig().seed, gameConfig().seed);
    loadStrings(gameConfig().language);
    // The music and effects switches as the grown-up left them last time.
    sound = readSwitch(kSoundKey, true) ? 1 : 0;
    if (sound == 0) director.audio().setBackgroundMusicVolume(0.0f);
    director.audio().setEffectsMuted(!readSwitch(kEffectsKey, true));
    isIphone5 = true;
    installGameScenes();
    director.runWithScene(makeSplashScene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    Director& director = Director::instance();
    director.stopAnimation();
    director.audio().setBackgroundMusicVolume(0.0f);
    director.audio().setEffectsVolume(0.0f);
}

void GameApp::applicationWillEnterForeground() {
    Director& director = Director::instance();
    director.startAnimation();
    if (sound != 0) director.audio().setBackgroundMusicVolume(1.0f);
    director.audio().setEffectsVolume(1.0f);
}

void scaleUpView(void*, void*, float ratio) {
    Director& director = Director::instance();
    // Not a scale anything can be drawn at, nor one the settings file could give back: the last
    // real ratio stays, on screen and for later scenes.
    if (!std::isfinite(ratio)) {
        log("pomelune: banner ratio %f ignored, keeping the current squeeze", double(ratio));
        return;
    }
    if (Scene* scene = director.getRunningScene()) {
        scene->stopAllActions();
        scene->runAction(ScaleTo::create(kAdScaleTime, 1.0f, ratio));
    }
    director.settings().setFloat(kAdScaleKey, ratio);
    flushAfterThisFrame();
    log("pomelune: banner shown, squeezing the picture to %f", double(ratio));
}

void scaleDownView(void*, void*) {
    if (Scene* scene = Director::instance().getRunningScene()) {
        scene->stopAllActions();
        scene->runAction(ScaleTo::create(kAdScaleTime, 1.0f, 1.0f));
    }
}

void videoPlaybackCompleted(void*, void*) {}

namespace {
// The banner calls that came from other threads since the main thread last took them: only
// what their sequence would leave behind is kept (the last ratio to store, whether the last word
// was a squeeze or a restore), so a flood of calls is one piece of work a frame and no queue grows.
struct BannerCalls {
    std::mutex lock;
    std::weak_ptr<int> queued;  // alive while a hand-over waits in the main-thread queue
    bool squeeze = false, restore = false, restoreLast = false;
    float ratio = 1;
    bool odd = false;  // a ratio that is not a number came: said once, ignored
    float oddRatio = 0;
};
BannerCalls g_banner;

void takeBannerCalls() {
    BannerCalls now;
    {
        std::lock_guard<std::mutex> hold(g_banner.lock);
        now.squeeze = g_banner.squeeze;
        now.restore = g_banner.restore;
        now.restoreLast = g_banner.restoreLast;
        now.ratio = g_banner.ratio;
        now.odd = g_banner.odd;
        now.oddRatio = g_banner.oddRatio;
        g_banner.squeeze = g_banner.restore = g_banner.restoreLast = g_banner.odd = false;
        g_banner.queued.reset();  // a call from now on asks for a new hand-over
    }
    if (now.odd) scaleUpView(nullptr, nullptr, now.oddRatio);
    if (now.squeeze) scaleUpView(nullptr, nullptr, now.ratio);
    if (now.restore && (now.restoreLast || !now.squeeze)) scaleDownView(nullptr, nullptr);
}

// Notes a call; the first since the last hand-over posts one.
template <class Note>
void noteBannerCall(Note note) {
    std::lock_guard<std::mutex> hold(g_banner.lock);
    // Notes with no hand-over waiting were dropped with the queue (the game was reset): gone.
    if (g_banner.queued.expired()) g_banner.squeeze = g_banner.restore = g_banner.restoreLast = g_banner.odd = false;
    note(g_banner);
    if (!g_banner.queued.expired()) return;
    auto token = std::make_shared<int>(0);
    g_banner.queued = token;
    Director::instance().runOnMainThread([token] { takeBannerCalls(); });
}
}  // namespace

void postScaleUpView(float ratio) {
    noteBannerCall([ratio](BannerCalls& b) {
        if (!std::isfinite(ratio)) {
            b.odd = true;
            b.oddRatio = ratio;
            return;
        }
        b.squeeze = true;
        b.ratio = ratio;
        b.restoreLast = false;
    });
}

void postScaleDownView() {
    noteBannerCall([](BannerCalls& b) {
        b.restore = true;
        b.restoreLast = true;
    });
}

std::vector<std::string> allGameAssetNames() {
    std::vector<std::string> names;
    names.push_back(kMusic);
    appendGameAssetNames(names);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

int checkGameAssets() {
    if (Files::assetFolderMissing()) {
        // One line says it all; the engine keeps quiet about each file of a folder that is not there.
        log("pomelune: the asset folder \"%s\" does not exist: every picture is a placeholder and the game is silent",
            Files::assetFolder().c_str());
        return int(allGameAssetNames().size());
    }
    std::string missing;
    int count = 0;
    for (const std::string& name : allGameAssetNames()) {
        std::string why;
        if (!assetLooksWhole(Files::assetPath(name), why)) {
            if (count < 20) missing += (count ? ", " : "") + ("\"" + name + "\" (" + why + ")");
            ++count;
        }
    }
    if (count > 0)
        log("pomelune: %d asset(s) missing or unreadable in \"%s\": %s%s", count, Files::assetFolder().c_str(),
            missing.c_str(), count > 20 ? ", ..." : "");
    return count;
}
