// Boots the real game headless with a manual clock, drives it as a player would (touches and keys
// in design units of the whole screen) and reads back the screen, the log, the sounds asked for
// and the bridge calls.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ScenePattern.hpp"
#include "engine/Engine.hpp"
#include "platform/Bridge.hpp"

class GameHarness {
public:
    struct Options {
        int width = 768;
        int height = 1024;
        bool pixels = false;  // real drawing (software renderer) instead of sizes only
        std::string assets;   // default: the built asset folder
        std::string dataDir;  // default: a fresh temporary folder
        bool launch = true;   // run the launch handler (and so the splash)
    };

    GameHarness();
    explicit GameHarness(const Options& options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The launch: start-up hook, context attributes, view, launch handler.
    void launch();
    // Advances the clock in 1/60 s frames.
    void advance(double seconds);
    void frame();
    // Replaces the running scene at once (the change lands in the next frame, run here).
    void show(engine::Scene* scene);
    // Launch, then wait until the splash has handed over to the main menu.
    void toMainMenu();

    // Touches at design points of the whole screen (origin bottom left), as real touches arrive.
    void down(int id, engine::Vec2 p);
    void move(int id, engine::Vec2 p);
    void up(int id, engine::Vec2 p);
    void cancel(int id, engine::Vec2 p);
    // Down, one frame, up, one frame.
    void tap(engine::Vec2 p);
    void tap(engine::Node* node) { tap(screenPoint(node)); }
    // Down, `steps` moves one frame apart, up.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    // A key pressed and released (default: the back key), then one frame.
    void key(int code = engine::kKeyBack);
    void background();
    void foreground();

    // Where a node's middle is on the screen, in design units; where to tap it.
    static engine::Vec2 screenPoint(const engine::Node* node);
    // A point given in a node's own space, on the screen.
    static engine::Vec2 screenPoint(const engine::Node* node, engine::Vec2 local);

    engine::Scene* scene() const;
    // The running scene's layer (the game's screen object).
    engine::Layer* layer() const;
    template <class T>
    T* screen() const {
        return dynamic_cast<T*>(layer());
    }
    // The class name of the running screen ("Main_screen").
    std::string screenName() const;

    RecordingBridge& bridgeCalls() { return *bridge_; }
    engine::RecordingAudio& audio() { return *audio_; }
    const std::vector<std::string>& logs() const { return logs_; }
    // How many log lines contain the text.
    int logCount(const std::string& text) const;
    void clearLogs() { logs_.clear(); }
    const std::string& dataDir() const { return dataDir_; }

private:
    Options options_;
    std::string dataDir_;
    RecordingBridge* bridge_ = nullptr;
    engine::RecordingAudio* audio_ = nullptr;
    std::vector<std::string> logs_;
};

// The running screen as T, with a test failure (and null) when another screen runs.
template <class T>
T* on(GameHarness& game) {
    T* screen = game.screen<T>();
    EXPECT_NE(screen, nullptr);
    return screen;
}

// A whole file's bytes; empty when it cannot be read.
inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
