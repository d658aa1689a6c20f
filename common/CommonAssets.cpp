#include "core/AssetNames.hpp"

// What the shared helpers load: the orbiting sparkle and the tap sound.
void appendCommonAssetNames(std::vector<std::string>& out) {
    out.emplace_back("particle.plist");
    out.emplace_back("click_btn.mp3");
}
