// The desktop host's command line, read by a pure function so it can be tested on its own.
#pragma once
#include <string>
#include <vector>

namespace host {

struct Options {
    enum class Ads { Off, Simulated };
    // What draws: SDL's renderer (software where nothing faster is, and always headless), SDL's
    // software renderer, or OpenGL ES 2.
    enum class Drawing { Sdl, Software, Gles2 };
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    bool trace = false;
    int width = 0, height = 0;  // 0: a portrait window fitted to the screen (768x1024 headless)
    Ads ads = Ads::Simulated;
    Drawing renderer = Drawing::Sdl;
    std::string assets;   // empty: look next to the executable, then the build's folder
    std::string dataDir;  // empty: the XDG data folder
    std::string replay;
    std::string opener = "xdg-open";  // what opens links and shared pictures
    std::string publisher, storeWeb;  // empty: the game's own defaults
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line reads
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace host
