// The desktop host: the stand-in for the phone's activity. It starts the game, makes the window
// (or the headless view), feeds it frames, touches, keys and lifecycle, and plays replays.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/Events.hpp"
#include "host/Options.hpp"

namespace host {

struct AssetSearch {
    std::string folder;              // empty: none of the candidates is a folder
    std::vector<std::string> tried;  // in the order looked at
};
// The asset folder: the flag's if given; else "assets" next to the executable, then
// "../share/pomelune/assets" relative to it (an installed game), then the build's folder.
AssetSearch findAssetFolder(const std::string& flag, const std::string& exeDir, const std::string& builtIn);

// $XDG_DATA_HOME/pomelune, else $HOME/.local/share/pomelune (null or empty variables are unset).
std::string defaultDataFolder(const char* xdgDataHome, const char* home);

// The pictures folder: XDG_PICTURES_DIR from user-dirs.dirs in $XDG_CONFIG_HOME (else ~/.config),
// "$HOME/..." expanded; else $HOME/Pictures. Empty with no home at all.
std::string defaultPicturesFolder(const char* xdgConfigHome, const char* home);

// Which fingers reach the game: one that goes down on a letterbox bar is not the game's, nor is
// anything it does until it lifts; one that went down on the game is followed wherever it goes.
class TouchFilter {
public:
    // True when the event goes on to the game.
    bool pass(engine::EventDispatcher::TouchPhase phase, int id, bool onDesignArea);
    // Forgets every finger (the window went away).
    void clear() { down_.clear(); }

private:
    std::set<int> down_;
};

// Runs the game; returns the process's exit status.
int run(const Options& options, const std::string& exePath);

}  // namespace host
