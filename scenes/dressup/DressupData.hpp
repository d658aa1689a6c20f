// What the dress-up level is made of: the girl's fifteen pictures, the five categories, and where
// the panel, its slots and arrows stand. The scene builds from these tables and its asset list is
// read from them, so a picture the scene can ask for is always in the list.
#pragma once
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameState.hpp"
#include "scenes/dressup/Dressup.hpp"

namespace dressup {

using engine::Vec2;

// When a picture of the girl is hidden on entry.
enum class Hidden { Never, WhenNone, Always };

// One picture of the girl. Its number comes from `selection`; numbered pictures show
// selection + offset (never below 0: lashes that were never chosen read 0). With an `ownPicture`,
// a selection of 1 means the girl's own eyes or hair instead, numbered by the character.
struct GirlPicture {
    engine::Sprite* Dressup::*field;
    const char* picture;  // a fixed name, or a format filled with the number
    int* selection;       // null: the picture is fixed
    int offset;           // 0 or -1
    int lowest, highest;  // the selection values the game can write
    Hidden hidden;
    Vec2 position;
    const char* ownPicture = nullptr;    // for selection 1, with whichCharecter
    const Vec2* ownPositions = nullptr;  // for selection 1, by character 1 to 3 (index 0 unused)
};

// The girl's own hair does not sit where the chosen styles do: the third girl's is a little higher.
inline constexpr Vec2 kOwnHairPositions[4] = {
    {392.98f, 825.49f}, {392.98f, 825.49f}, {392.98f, 825.49f}, {390.99f, 828.48f}};

// Drawing order, first at the back.
inline constexpr GirlPicture kLayers[] = {
    {&Dressup::eyeWhite, "Dressup_White-Part.png", nullptr, 0, 0, 0, Hidden::Never, {390.99f, 854.44f}},
    {&Dressup::eyeball,
     "Dressup_Eyeball_%d.png",
     &Eyeball_var,
     -1,
     1,
     9,
     Hidden::Never,
     {390.99f, 854.44f},
     "Dressup_defaltEyeball%d.png"},
    {&Dressup::characterBody, "Dressup_Ch%d.png", &whichCharecter, 0, 1, 3, Hidden::Never, {376.01f, 501.02f}},
    {&Dressup::eyeShadow, "Dressup_Eyeshadow_%d.png", &EyeShadow_var, -1, 1, 9, Hidden::WhenNone, {390.99f, 857.43f}},
    {&Dressup::eyeliner, "Dressup_eyeline.png", nullptr, 0, 0, 0, Hidden::Never, {391.99f, 854.44f}},
    {&Dressup::blush, "Dressup_Blush_%d.png", &Blush_Var, -1, 1, 9, Hidden::WhenNone, {392.98f, 830.48f}},
    {&Dressup::eyelash, "Dressup_Eyelash_%d.png", &EyeLash_var, -1, 0, 9, Hidden::Never, {389.99f, 856.43f}},
    {&Dressup::lips, "Dressup_Lips_%d.png", &Lips_var, -1, 1, 9, Hidden::WhenNone, {391.99f, 820.49f}},
    {&Dressup::dress, "Makeup_Use_Dress_%d.png", &Dress_var, 0, 1, 10, Hidden::Never, {376.01f, 483.05f}},
    {&Dressup::shoes, "Dressup_Shoes%d.png", &Shooes_var, 0, 1, 10, Hidden::Never, {412.95f, 150.59f}},
    {&Dressup::bag, "Dressup_Bag%d.png", &Bag_var, 0, 1, 10, Hidden::Always, {350.06f, 608.84f}},
    {&Dressup::hair,
     "Dressup_Hair_%d.png",
     &Hair_var,
     -1,
     1,
     10,
     Hidden::Never,
     {391.99f, 826.48f},
     "Dressup_Default_Hair%d.png",
     kOwnHairPositions},
    {&Dressup::glasses, "Dressup_Glass%d.png", &Glass_var, 0, 1, 10, Hidden::Always, {379.01f, 902.36f}},
    {&Dressup::earrings, "Dressup_Earing%d.png", &Earing_var, -1, 1, 9, Hidden::WhenNone, {389.99f, 818.5f}},
    {&Dressup::necklace, "Dressup_Necklesh%d.png", &necklash_var, -1, 1, 9, Hidden::WhenNone, {392.98f, 758.6f}},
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
        int girl = whichCharecter >= 1 && whichCharecter <= 3 ? whichCharecter : 1;
        return {numbered(layer.ownPicture, whichCharecter),
                layer.ownPositions ? layer.ownPositions[girl] : layer.position};
    }
    return {numbered(layer.picture, std::max(0, value + layer.offset)), layer.position};
}

// How a choice wears: hair, dress and shoes are simply put on; glasses and bag come off again
// when the worn one is touched.
enum class Wear { PutOn, Toggle };

struct Category {
    const char* name;
    const char* itemPicture;  // items 1 to 10 in the panel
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

inline constexpr int kItemCount = 10;
inline constexpr int kItemsPerPage = 3;
inline constexpr int kLastPage = 3;
inline constexpr const char* kButtonPicture = "Dressup_Thumb_Panel_%d.png";  // with category + 1

constexpr int layerRow(engine::Sprite* Dressup::*field) {
    for (int r = 0; r < kLayerCount; ++r)
        if (kLayers[r].field == field) return r;
    return -1;
}

// Top to bottom down the left edge; also the order in which a touch tests their items.
inline constexpr Category kCategories[5] = {
    {"hair",
     "Makeup_Panel_Hair_%d.png",
     &Dressup::hairItems,
     layerRow(&Dressup::hair),
     &Dressup::hairDone,
     Wear::PutOn,
     true,
     true,
     {0, 0},
     {72.51f, 813.5f}},
    {"dress",
     "Makeup_Panel_Dress_%d.png",
     &Dressup::dressItems,
     layerRow(&Dressup::dress),
     &Dressup::dressDone,
     Wear::PutOn,
     true,
     false,
     {0, 100},
     {73.51f, 674.73f}},
    {"glasses",
     "Dressup_Glass_Panel_%d.png",
     &Dressup::glassesItems,
     layerRow(&Dressup::glasses),
     &Dressup::glassesDone,
     Wear::Toggle,
     true,
     false,
     {0, 0},
     {73.51f, 531.97f}},
    {"bag",
     "Dressup_Bag_Panel_%d.png",
     &Dressup::bagItems,
     layerRow(&Dressup::bag),
     &Dressup::bagDone,
     Wear::Toggle,
     false,
     false,
     {0, 0},
     {74.51f, 396.19f}},
    {"shoes",
     "Dressup_Shoes_Panel_%d.png",
     &Dressup::shoesItems,
     layerRow(&Dressup::shoes),
     &Dressup::shoesDone,
     Wear::PutOn,
     true,
     false,
     {0, 0},
     {72.51f, 255.42f}},
};
inline constexpr int kCategoryCount = 5;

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
inline constexpr const char* kSidePanelPicture = "Makeup_Panel-side.png";
inline constexpr const char* kArrowPicture = "Makeup_side-panel-next-pre.png";

// Pictures, particles and sounds of the scene itself.
inline constexpr const char* kBackground = "Dressup_Bg.png";
inline constexpr const char* kMenuPicture = "menu.png";
inline constexpr const char* kMenuSparklePicture = "home.png";
inline constexpr const char* kNextPicture = "next.png";
inline constexpr const char* kStarlight = "starlight.plist";
inline constexpr const char* kOrbitSparkle = "particle.plist";
inline constexpr const char* kChoiceSparkle = "ToolComplete3.plist";
inline constexpr const char* kSuccess = "success.plist";
inline constexpr const char* kChoiceSound = "particle sound dress.mp3";
inline constexpr const char* kClickSound = "click_btn.mp3";

}  // namespace dressup
