// The application object: launch, background and foreground, and the ad layer's two callbacks.
#pragma once
#include "engine/Director.hpp"

class GameApp : public engine::Application {
public:
    GameApp() = default;
    ~GameApp() override = default;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    // Starts decoding the first screen's picture on the engine's picture worker, so that it is
    // ready by the time a window is: the host calls it, with the asset folder set, just before
    // it opens one.
    void prepareFirstScreen();
};

// The native start-up hook: one line to the system log under "main" and the one GameApp.
// Returns the application (made once; later calls return the same one).
GameApp* pomeluneStartup(void* javaEnv);

// The ad layer asks for a vertical squeeze to `ratio` (animated on the running scene, stored for
// later scenes; the settings file is written at the end of the frame, once however many came) or
// for the full height again. Main thread only; the native entry points post them.
void scaleUpView(void* env, void* object, float ratio);
void scaleDownView(void* env, void* object);
// The same two callbacks from any thread: they are handed to the main thread at the next frame
// start, with the calls that came meanwhile taken together (the last ratio is stored, the last
// of squeeze and restore is what the scene does).
void postScaleUpView(float ratio);
void postScaleDownView();
// A video player's completion: nothing to do.
void videoPlaybackCompleted(void* env, void* object);

// Every asset name the game can ask for (formats expanded over their number ranges), from the
// screens' own tables.
std::vector<std::string> allGameAssetNames();
// Logs one line naming the assets that are missing or unreadable; returns how many.
int checkGameAssets();
