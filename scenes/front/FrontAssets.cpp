#include "app/AssetNames.hpp"

// The splash, the menu, the character and level choices.
void appendFrontAssetNames(std::vector<std::string>& out) {
    for (const char* n : {"Default.png", "MS_bg.png", "BG_Particle.plist", "MS_girls1.png", "MS_play.png",
                          "MS_sound-on.png", "MS_sound-off.png", "MS_more-apps.png", "MS_share.png", "title.png",
                          "ToolComplete3.plist", "LS_title.png", "home.png", "back.png"})
        out.emplace_back(n);
    appendNumbered(out, "Ch_%d.png", 1, 3);
    appendNumbered(out, "LS_Level%d.png", 1, 3);
}
