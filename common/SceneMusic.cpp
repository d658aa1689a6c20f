/*
 * Both lookups walk the one table kSceneMusic, so a row added there changes the switching and the
 * asset list together.
 */
#include "common/SceneMusic.hpp"

#include <algorithm>
#include <cstring>

#include "engine/Engine.hpp"

const char* sceneMusicFile(const char* scene) {
    for (const auto& m : kSceneMusic)
        if (std::strcmp(m.scene, scene) == 0) return m.file;
    return nullptr;
}

void playSceneMusic(const char* scene) {
    const char* file = sceneMusicFile(scene);
    engine::Audio& audio = engine::Director::instance().audio();
    // Files are compared, not scenes: going from Main_screen to Level_screen finds BG_sound.mp3
    // both times and returns early.
    if (!file || audio.backgroundMusic().empty() || audio.backgroundMusic() == file) return;
    audio.playBackgroundMusic(file, true);
}

void appendSceneMusicAssetNames(std::vector<std::string>& out) {
    for (const auto& m : kSceneMusic)
        if (std::find(out.begin(), out.end(), m.file) == out.end()) out.emplace_back(m.file);
}
