// The game's screens as the application composes them: the one place that names every screen
// folder, for the factories the screens hand over with and for the list of assets they load.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Hands every screen's factory to the core, so that a screen naming the next one gets it. The
// launch does it before the first screen.
void installGameScenes();

// Holds every picture to the size the build drew it at (twice that on a side at most, for
// another screen density), any other to kUnlistedPictureSide on a side, and a screen to
// kSceneDecodeBudget bytes of decoded pictures. installGameScenes does it.
constexpr int kUnlistedPictureSide = 2048;
constexpr size_t kSceneDecodeBudget = size_t(192) << 20;
void installPictureBudget();

// The application's icons ("Icon_48.png" to "Icon_512.png"): the window's, and the desktop's.
void appendIconAssetNames(std::vector<std::string>& out);

// Every screen folder's asset list, the shared helpers' and the icons.
void appendGameAssetNames(std::vector<std::string>& out);
