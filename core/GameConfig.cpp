/*
 * Builds the shared settings on first use and leaves percent-encoding to the engine.
 */
#include "core/GameConfig.hpp"

#include "engine/Url.hpp"

GameConfig& gameConfig() {
    static GameConfig config;
    return config;
}

std::string urlEncode(const std::string& text) { return engine::percentEncode(text); }
