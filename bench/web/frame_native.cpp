// The frames the browser benchmark times, timed natively: plays a replay script headless without
// ads (as the page shows none), then plays n more frames of 1/60 s, each drawn into memory through
// the software renderer as the desktop's headless view does (or through OpenGL ES 2, the browser's
// own drawing code, with "gles2"), and prints the mean cost.
//   frame_native ASSETS SCRIPT [FRAMES [gles2]]     prints "native_ms_per_frame X draws N"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.hpp"
#include "engine/Engine.hpp"
#include "host/Replay.hpp"
#include "host/Script.hpp"
#include "platform/Bridge.hpp"

using namespace engine;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: frame_native ASSETS SCRIPT [FRAMES]\n");
        return 2;
    }
    int frames = argc > 3 ? std::atoi(argv[3]) : 120;
    std::string text;
    if (!Files::readFile(argv[2], text)) return 2;
    host::ScriptResult script = host::readScript(text);
    if (!script.ok()) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[2], script.errorLine, script.error.c_str());
        return 2;
    }
    setLogSink([](const std::string&) {});
    GameApp* app = pomeluneStartup(nullptr);
    app->initGLContextAttrs();
    Director& d = Director::instance();
    bool gles2 = argc > 4 && std::string(argv[4]) == "gles2";
    View* view =
        gles2 ? View::createHeadlessGles2("pomelune", 768, 1024) : View::createHeadless("pomelune", 768, 1024, true);
    if (!view) {
        std::printf("native_unavailable\n");
        return 0;
    }
    d.setOpenGLView(view);
    Files::setAssetFolder(argv[1]);
    std::string data = (std::filesystem::temp_directory_path() / "pomelune-frame-native").string();
    Files::setWritableFolder(data);
    d.settings().load(Files::writablePath() + "settings.ini");
    setBridge(std::make_unique<SilentBridge>());
    host::HostInput input;
    std::FILE* quiet = std::fopen("/dev/null", "w");
    host::ReplayPlayer player(script.commands, input, quiet);
    app->applicationDidFinishLaunching();
    d.setScreenDrawing(false);
    while (player.beforeFrame()) d.mainLoop(1.0 / 60.0);
    d.setScreenDrawing(true);
    auto start = std::chrono::steady_clock::now();
    Image pixel;
    for (int i = 0; i < frames; ++i) {
        d.mainLoop(1.0 / 60.0);
        // Waits for the GPU as the browser's side does (a no-op cost for the software renderer).
        if (gles2) pixel = d.renderer().readPixels(1, 1);
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("native_ms_per_frame %.3f draws %d\n", ms / frames, d.renderer().drawCalls());
    std::fclose(quiet);
    setBridge(nullptr);
    d.reset();
    return 0;
}
