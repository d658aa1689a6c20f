// The desktop host: the stand-in for the phone's activity. It starts the game, makes the window
// (or the headless view), feeds it frames, touches, keys and lifecycle, and plays replays.
#pragma once
#include <string>
#include <vector>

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

// Runs the game; returns the process's exit status.
int run(const Options& options, const std::string& exePath);

}  // namespace host
