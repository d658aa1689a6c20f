// What the levels' look tables are made of, and what more than one level shows: the cast, the
// places pictures stand at and the pictures shared between screens. The scenes, their asset lists,
// the art generator and the tests all read these tables, so each value is written once. Plain
// constant data: the art generator includes it without the game.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace look {

// A place in design units, kept as the art is drawn: the art generator draws a character picture
// in design coordinates and crops it around this place, and the scene puts the picture here, so the
// two line up by construction. Read as the engine's point wherever the scenes place a picture.
struct Place {
    double x = 0, y = 0;
    constexpr operator engine::Vec2() const { return {float(x), float(y)}; }
};

// The girls a child can choose (whichCharecter is 1 to kGirls) and the activities (whichLevel).
inline constexpr int kGirls = 3;
inline constexpr int kActivities = 3;  // 1 spa, 2 make-up, 3 dress-up

// Items in a family's panel: the make-up's nine, the dress-up's ten (its hair panel shows the
// make-up's hair items and one more). The dress-up wears every make-up item the girl brings.
inline constexpr int kMakeupItems = 9;
inline constexpr int kDressupItems = 10;

// Girl n (1 to kGirls), any other number read as the first girl.
constexpr int girlOrFirst(int n) { return n >= 1 && n <= kGirls ? n : 1; }

// --- what the screens do to what is drawn ----------------------------------------------------------
// On the tall screen every scene squeezes its layer to kLayerSqueeze of its height, and a banner
// squeezes the scene by kBannerSqueeze more. The girls are drawn for it; a picture that must look
// round on the screen (a round button) is drawn kRoundWidth as wide as it is tall, the squeeze
// halfway (geometrically) between the two, so it needs only a little widening or narrowing either
// way, and the button corrects that little for the squeeze it is under at the moment (keepRound).
inline constexpr double kLayerSqueeze = 0.85, kBannerSqueeze = 0.9;
inline constexpr double kRoundWidth = 0.806381;  // kLayerSqueeze * sqrt(kBannerSqueeze)

// --- pictures more than one screen shows -----------------------------------------------------------
// The round buttons at the top of the screens.
inline constexpr const char* kHomeButton = "home.png";
inline constexpr const char* kBackButton = "back.png";
inline constexpr const char* kMenuButton = "menu.png";
inline constexpr const char* kNextButton = "next.png";
// The spa's and the make-up's bottom bar and its page arrows.
inline constexpr const char* kBarPanel = "Makeup_down-panel.png";
inline constexpr const char* kBarArrow = "Makeup_Bottom_NEXT.png";
// The make-up's and the dress-up's side panel, its page arrows and the hair items both offer.
inline constexpr const char* kSidePanel = "Makeup_Panel-side.png";
inline constexpr const char* kSidePanelArrow = "Makeup_side-panel-next-pre.png";
// The hair items show the girl playing, her own face under every hair (item 1 her own hair): item
// k of girl g is the format filled with k, then g.
inline constexpr const char* kHairItemFormat = "Makeup_Panel_Hair_%d_%d.png";
// The close-up girl of the spa and the make-up: her eye whites, her body by girl, her own eyes by girl.
inline constexpr const char* kCloseupEyeWhite = "Spa_White-Part.png";
inline constexpr const char* kCloseupBodyFormat = "Coman_character%d.png";
inline constexpr const char* kCloseupOwnEyesFormat = "Default_Eyeball%d.png";

// --- panel items by girl ------------------------------------------------------------------------------
// A panel's items are numbered by item, and those that show the girl playing (a format with a
// second number) by girl too, as her other pictures are: each girl of the cast gets her own.
inline bool itemsByGirl(const char* format) {
    const char* first = std::strstr(format, "%d");
    return first && std::strstr(first + 2, "%d");
}
// Item k's picture for girl `girl` (any number outside the cast read as the first girl).
inline std::string panelItem(const char* format, int k, int girl) {
    char name[96];
    if (itemsByGirl(format))
        std::snprintf(name, sizeof name, format, k, girlOrFirst(girl));
    else
        std::snprintf(name, sizeof name, format, k);
    return name;
}
// Every picture of a panel's items first to last, for every girl where they are by girl.
inline void appendPanelItems(std::vector<std::string>& out, const char* format, int first, int last) {
    for (int g = 1; g <= (itemsByGirl(format) ? kGirls : 1); ++g)
        for (int k = first; k <= last; ++k) out.push_back(panelItem(format, k, g));
}

}  // namespace look
