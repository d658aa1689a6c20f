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

// A name for a look taken at `when` (local time) in folder/Pomelune that no file has yet:
// "Pomelune-YYYYMMDD-HHMMSS.png", else "...-2.png", "-3" and so on. The file is created empty at
// once, so a second camera (or game) cannot take the same name. Empty if the folder cannot be made.
std::string reserveLookPath(const std::string& picturesFolder, std::time_t when);

// The running scene drawn at the design size, unsqueezed, with only `keep` showing among their
// siblings (the girl and her background, no panels or buttons), written as a PNG under a fresh
// name in the pictures folder. Returns the full path, or empty (with a log line) if it could not
// be written.
std::string SaveLookPicture(const std::vector<engine::Node*>& keep);

// A camera button on `screen` at `at` (z-order z): a tap saves the look (keeping `keep`), flashes
// the screen white and plays the shutter. It hears touches before the screen does.
engine::Sprite* addLookCamera(engine::Node* screen, engine::Vec2 at, int z, std::vector<engine::Node*> keep);

// Every picture and sound the camera loads.
void appendLookCameraAssetNames(std::vector<std::string>& out);
