// What the dress-up level is made of: the girl's fifteen pictures, the five categories, and where
// the panel, its slots and arrows stand. The scene builds from these tables and its asset list is
// read from them, so a picture the scene can ask for is always in the list. How the girl, the
// buttons and the items look, and where the girl's pictures stand, are in DressupLook.hpp.
#pragma once
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameState.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/dressup/DressupLook.hpp"

namespace dressup {

using engine::Vec2;

// When a picture of the girl is hidden on entry.
enum class Hidden { Never, WhenNone, Always };

// One picture of the girl: how it looks, and where its number comes from. Numbered pictures show
// selection + offset (never below 0: lashes that were never chosen read 0).
struct GirlPicture : LayerLook {
    engine::Sprite* Dressup::*field;
    int* selection;       // null: the picture is fixed
    int offset;           // 0 or -1
    int lowest, highest;  // the selection values the game can write
    Hidden hidden;
};

// Drawing order, first at the back.
inline constexpr GirlPicture kLayers[] = {
    {kEyeWhiteLayer, &Dressup::eyeWhite, nullptr, 0, 0, 0, Hidden::Never},
    {kEyeballLayer, &Dressup::eyeball, &Eyeball_var, -1, 1, look::kMakeupItems, Hidden::Never},
    {kBodyLayer, &Dressup::characterBody, &whichCharecter, 0, 1, look::kGirls, Hidden::Never},
    {kEyeShadowLayer, &Dressup::eyeShadow, &EyeShadow_var, -1, 1, look::kMakeupItems, Hidden::WhenNone},
    {kEyelinerLayer, &Dressup::eyeliner, nullptr, 0, 0, 0, Hidden::Never},
    {kBlushLayer, &Dressup::blush, &Blush_Var, -1, 1, look::kMakeupItems, Hidden::WhenNone},
    {kEyelashLayer, &Dressup::eyelash, &EyeLash_var, -1, 0, look::kMakeupItems, Hidden::Never},
    {kLipsLayer, &Dressup::lips, &Lips_var, -1, 1, look::kMakeupItems, Hidden::WhenNone},
    {kDressLayer, &Dressup::dress, &Dress_var, 0, 1, kItemCount, Hidden::Never},
    {kShoesLayer, &Dressup::shoes, &Shooes_var, 0, 1, kItemCount, Hidden::Never},
    {kBagLayer, &Dressup::bag, &Bag_var, 0, 1, kItemCount, Hidden::Always},
    {kHairLayer, &Dressup::hair, &Hair_var, -1, 1, kItemCount, Hidden::Never},
    {kGlassesLayer, &Dressup::glasses, &Glass_var, 0, 1, kItemCount, Hidden::Always},
    {kEarringsLayer, &Dressup::earrings, &Earing_var, -1, 1, look::kMakeupItems, Hidden::WhenNone},
    {kNecklaceLayer, &Dressup::necklace, &necklash_var, -1, 1, look::kMakeupItems, Hidden::WhenNone},
};
inline constexpr int kLayerCount = int(sizeof kLayers / sizeof kLayers[0]);

// A picture of the girl for a selection value: its file and where it stands in the character layer.
struct Look {
    std::string file;
    Vec2 position;
};

inline std::string numbered(const char* format, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

inline Look lookFor(const GirlPicture& layer, int value) {
    if (!layer.selection) return {layer.picture, layer.position};
    if (layer.ownPicture && value == 1) {
        int girl = look::girlOrFirst(whichCharecter);
        return {numbered(layer.ownPicture, whichCharecter),
                layer.ownPositions ? layer.ownPositions[girl] : layer.position};
    }
    return {numbered(layer.picture, std::max(0, value + layer.offset)), layer.position};
}

// How a choice wears: hair, dress and shoes are simply put on; glasses and bag come off again
// when the worn one is touched.
enum class Wear { PutOn, Toggle };

struct Category : CategoryLook {
    engine::Sprite* (Dressup::*items)[10];
    int layer;  // the girl's picture it changes, a row of kLayers
    bool Dressup::*done;
    Wear wear;
    // The bag that comes off lets the touch go on to the bags after it; the glasses do not.
    bool takeOffEndsLoop;
    bool soundFirst;   // the hair plays its sound before its sparkle; the others sparkle first
    Vec2 sparkleLift;  // the dress sparkle stands above the dress's middle, by the face
    Vec2 button;
};

inline constexpr int kItemsPerPage = 3;
inline constexpr int kLastPage = 3;
// A shown page's items grow in one after another, 0.1 s apart, each in 0.5 s.
inline constexpr float kItemGrowStagger = 0.1f, kItemGrowTime = 0.5f;
// The hint's hand is drawn over everything of the level.
inline constexpr int kHintZ = 6000;

constexpr int layerRow(engine::Sprite* Dressup::*field) {
    for (int r = 0; r < kLayerCount; ++r)
        if (kLayers[r].field == field) return r;
    return -1;
}

// Top to bottom down the left edge; also the order in which a touch tests their items.
inline constexpr Category kCategories[kCategoryCount] = {
    {kCategoryLooks[0],
     &Dressup::hairItems,
     layerRow(&Dressup::hair),
     &Dressup::hairDone,
     Wear::PutOn,
     true,
     true,
     {0, 0},
     {72.51f, 813.5f}},
    {kCategoryLooks[1],
     &Dressup::dressItems,
     layerRow(&Dressup::dress),
     &Dressup::dressDone,
     Wear::PutOn,
     true,
     false,
     {0, 100},
     {73.51f, 674.73f}},
    {kCategoryLooks[2],
     &Dressup::glassesItems,
     layerRow(&Dressup::glasses),
     &Dressup::glassesDone,
     Wear::Toggle,
     true,
     false,
     {0, 0},
     {73.51f, 531.97f}},
    {kCategoryLooks[3],
     &Dressup::bagItems,
     layerRow(&Dressup::bag),
     &Dressup::bagDone,
     Wear::Toggle,
     false,
     false,
     {0, 0},
     {74.51f, 396.19f}},
    {kCategoryLooks[4],
     &Dressup::shoesItems,
     layerRow(&Dressup::shoes),
     &Dressup::shoesDone,
     Wear::PutOn,
     true,
     false,
     {0, 0},
     {72.51f, 255.42f}},
};

// Item slots of a page: top, middle, bottom. Items stand there whether the panel is in or out.
inline constexpr Vec2 kItemSlots[kItemsPerPage] = {{708.47f, 729.64f}, {712.46f, 512.02f}, {712.46f, 330.31f}};

// The side panel and its arrows: where they wait at the right edge, where they slide in to, and
// where they would go out again. In, the arrows (a fingertip, 100 x 134) stand whole inside the
// screen's right edge and clear of the top and bottom items.
struct PanelPiece {
    engine::Sprite* Dressup::*field;
    Vec2 out, in, exit;
};
inline constexpr PanelPiece kPanelPieces[3] = {
    {&Dressup::panelNextArrow, {850, 250.43f}, {716, 185}, {850, 250.43f}},
    {&Dressup::panelPreviousArrow, {850, 779.56f}, {716, 896.37f}, {850, 779.56f}},
    {&Dressup::sidePanel, {880, 499.52f}, {692.49f, 545.94f}, {850, 499.52f}},
};
inline constexpr const char* kSidePanelPicture = look::kSidePanel;
inline constexpr const char* kArrowPicture = look::kSidePanelArrow;

// Pictures, particles and sounds of the scene itself.
inline constexpr const char* kMenuPicture = look::kMenuButton;
inline constexpr const char* kMenuSparklePicture = look::kHomeButton;
inline constexpr const char* kNextPicture = look::kNextButton;
inline constexpr const char* kStarlight = "starlight.plist";
inline constexpr const char* kOrbitSparkle = "particle.plist";
inline constexpr const char* kChoiceSparkle = "ToolComplete3.plist";
inline constexpr const char* kSuccess = "success.plist";
inline constexpr const char* kChoiceSound = "particle sound dress.mp3";
inline constexpr const char* kClickSound = "click_btn.mp3";

}  // namespace dressup
