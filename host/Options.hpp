// The desktop host's command line, read by a pure function so it can be tested on its own.
#pragma once
#include <cstdint>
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
    bool quitAfterFirstFrame = false;  // start-up timing: the first frame shown, one line, then quit
    bool drawNothing = false;          // in a window, after the first frame: the game's cost besides drawing
    int width = 0, height = 0;         // 0: a portrait window fitted to the screen (768x1024 headless)
    Ads ads = Ads::Off;                // a child's game shows no ads; "sim" tries the bridge out
    bool parentGate = true;            // the grown-ups' gate before anything that leaves the game
    bool seedGiven = false;            // --seed: the run's chance repeats; otherwise a fresh seed
    uint32_t seed = 0;
    Drawing renderer = Drawing::Sdl;
    // Whether --renderer was given: otherwise SDL's accelerated renderer is passed over where it is
    // itself a software rasteriser.
    bool rendererChosen = false;
    // How SDL's software renderer redraws a frame (see engine::Renderer::Redraws).
    enum class Redraws { Direct, Changed, Whole, Parts };
    Redraws redraws = Redraws::Changed;
    int drawEvery = 0;        // headless, the screen drawn every this many frames (0: only for shots)
    std::string assets;       // empty: look next to the executable, then the build's folder
    std::string dataDir;      // empty: the XDG data folder
    std::string picturesDir;  // empty: the XDG pictures folder (saved looks go to Pomelune/ there)
    std::string replay;
    std::string opener;               // what opens links and shared pictures; empty: the desktop's own, none headless
    std::string publisher, storeWeb;  // empty: the game's own defaults
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line reads
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

// With neither XDG_DATA_HOME nor HOME set the data folder is a shared one in the temporary
// folder, which anyone could have made first: it is used only when it is ours alone (made now if
// missing). Returns why it cannot be used, or an empty string (also for any other folder).
std::string sharedDataFolderProblem(const std::string& folder, const char* xdgDataHome, const char* home);
std::string usageText();

}  // namespace host
