// Which theme plays under which screen: the front screens share the menu's tune, each activity has
// its own. A screen asks for its theme when it is made; the engine cross-fades from the last one.
#pragma once
#include <string>
#include <vector>

struct SceneMusic {
    const char* scene;  // the screen's class
    const char* file;
};

inline constexpr SceneMusic kSceneMusic[] = {
    {"Main_screen", "BG_sound.mp3"}, {"Charecter_Selection", "BG_sound.mp3"}, {"Level_screen", "BG_sound.mp3"},
    {"SpaView", "Music_spa.mp3"},    {"MakeupView", "Music_makeup.mp3"},      {"Dressup", "Music_dressup.mp3"},
};

// The theme of a screen, or null for one without its own (the splash).
const char* sceneMusicFile(const char* scene);

// Switches the music to the screen's theme. The music starts with the splash's hand-over, so
// before that nothing plays and nothing starts here; a theme that already plays goes on.
void playSceneMusic(const char* scene);

// Every theme, for the asset lists.
void appendSceneMusicAssetNames(std::vector<std::string>& out);
