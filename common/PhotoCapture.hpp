// Pictures of the game: the main menu's share (the screen, unsqueezed, into "ScreenShot.png" in the
// writable folder, then to the share sheet once the file is written) and the levels' camera, which
// keeps the girl's look in the player's pictures folder.
#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "common/CommonLook.hpp"
#include "engine/Engine.hpp"

void TakePhotoForSharing();

// The camera button's pictures and sound.
using look::kCameraButton;
using look::kCameraFlash;
using look::kCameraSound;

// The folder of the looks, picturesFolder/Pomelune, made if need be (its full path; empty if it
// cannot be made).
std::string lookFolder(const std::string& picturesFolder);
// The n-th name for a look taken at `when` (local time): "Pomelune-YYYYMMDD-HHMMSS.png" for 1,
// then "...-2.png", "-3" and so on. A look takes the first that no file has.
std::string lookName(std::time_t when, int n);
// Whether a file name is one that lookName gives.
bool isLookName(const std::string& name);
// At launch: removes what killed saves left in the looks' folder (the game's own temporaries,
// older than a minute, and empty files under a look's name), nothing else. Returns how many went.
int tidyLookFolder(const std::string& picturesFolder);

// The running scene drawn at the design size, unsqueezed, with only `keep` showing among their
// siblings (the girl and her background, no panels or buttons), written as a PNG under a fresh
// name in the pictures folder, never over a file and never as a partial one. In a window the
// file is written beside the frame loop; a line in the log says where it went (or that it could
// not be written).
void SaveLookPicture(const std::vector<engine::Node*>& keep);

// A camera button on `screen` at `at` (z-order z): a tap saves the look (keeping `keep`), flashes
// the screen white and plays the shutter. It hears touches before the screen does.
engine::Sprite* addLookCamera(engine::Node* screen, engine::Vec2 at, int z, std::vector<engine::Node*> keep);

// Every picture and sound the camera loads.
void appendLookCameraAssetNames(std::vector<std::string>& out);
