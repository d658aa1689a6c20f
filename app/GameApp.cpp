#include "app/GameApp.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/AndroidLog.hpp"
#include "app/AssetCheck.hpp"
#include "app/GameScenes.hpp"
#include "common/Helpers.hpp"
#include "core/GameState.hpp"
#include "core/SceneFactories.hpp"
#include "platform/Bridge.hpp"

using namespace engine;

namespace {
constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr const char* kViewName = "pomelune";
constexpr const char* kMusic = "BG_sound.mp3";
constexpr float kAdScaleTime = 0.5f;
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

bool GameApp::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    bridge().platformSetup();
    if (!director.getOpenGLView()) director.setOpenGLView(View::create(kViewName));
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    Size frame = director.getOpenGLView()->getFrameSize();
    if (frame.width > frame.height)
        director.getOpenGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    else
        director.getOpenGLView()->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    // Looking at every asset file takes a while: do it once the splash is on screen, at the start
    // of the second frame, so the game shows at once.
    director.queueAfterRender([] { Director::instance().runOnMainThread([] { checkGameAssets(); }); });
    director.audio().preloadBackgroundMusic(kMusic);
    // A squeeze left by an earlier run never survives a new launch.
    director.settings().setFloat(kAdScaleKey, 1.0f);
    director.settings().flush();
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
    director.settings().flush();
    log("pomelune: banner shown, squeezing the picture to %f", double(ratio));
}

void scaleDownView(void*, void*) {
    if (Scene* scene = Director::instance().getRunningScene()) {
        scene->stopAllActions();
        scene->runAction(ScaleTo::create(kAdScaleTime, 1.0f, 1.0f));
    }
}

void videoPlaybackCompleted(void*, void*) {}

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
