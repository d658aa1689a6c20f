// What the dress-up level looks like: the girl's pictures and where each stands, the categories'
// buttons and item pictures, and how many items a panel holds. The screen, its asset list, the art
// generator and the tests read these tables; plain constant data, so the art generator includes it
// without the game.
#pragma once
#include <iterator>
#include <string>

#include "core/Look.hpp"

namespace dressup {

using look::Place;

// --- the girl ------------------------------------------------------------------------------------------
// One picture of the girl, cropped around `position`: a fixed name, or a format filled with the
// number it shows. With an `ownPicture`, a selection of 1 means the girl's own eyes or hair instead,
// numbered by the character and standing at her own place when `ownPositions` has one.
struct LayerLook {
    const char* picture;
    Place position;
    const char* ownPicture = nullptr;     // for selection 1, with whichCharecter
    const Place* ownPositions = nullptr;  // for selection 1, by character 1 to kGirls (index 0 unused)
};

// The girl's own hair does not sit where the chosen styles do: the third girl's is a little higher.
inline constexpr Place kOwnHairPositions[] = {{392.98, 825.49}, {392.98, 825.49}, {392.98, 825.49}, {390.99, 828.48}};
static_assert(std::size(kOwnHairPositions) == look::kGirls + 1, "every girl's own hair needs its place");

inline constexpr LayerLook kEyeWhiteLayer{"Dressup_White-Part.png", {390.99, 854.44}};
inline constexpr LayerLook kEyeballLayer{"Dressup_Eyeball_%d.png", {390.99, 854.44}, "Dressup_defaltEyeball%d.png"};
inline constexpr LayerLook kBodyLayer{"Dressup_Ch%d.png", {376.01, 501.02}};  // by girl
inline constexpr LayerLook kEyeShadowLayer{"Dressup_Eyeshadow_%d.png", {390.99, 857.43}};
inline constexpr LayerLook kEyelinerLayer{"Dressup_eyeline.png", {391.99, 854.44}};
inline constexpr LayerLook kBlushLayer{"Dressup_Blush_%d.png", {392.98, 830.48}};
inline constexpr LayerLook kEyelashLayer{"Dressup_Eyelash_%d.png", {389.99, 856.43}};
inline constexpr LayerLook kLipsLayer{"Dressup_Lips_%d.png", {391.99, 820.49}};
inline constexpr LayerLook kDressLayer{"Makeup_Use_Dress_%d.png", {376.01, 483.05}};
inline constexpr LayerLook kShoesLayer{"Dressup_Shoes%d.png", {412.95, 150.59}};
inline constexpr LayerLook kBagLayer{"Dressup_Bag%d.png", {350.06, 608.84}};
inline constexpr LayerLook kHairLayer{
    "Dressup_Hair_%d.png", {391.99, 826.48}, "Dressup_Default_Hair%d.png", kOwnHairPositions};
inline constexpr LayerLook kGlassesLayer{"Dressup_Glass%d.png", {379.01, 902.36}};
inline constexpr LayerLook kEarringsLayer{"Dressup_Earing%d.png", {389.99, 818.5}};
inline constexpr LayerLook kNecklaceLayer{"Dressup_Necklesh%d.png", {392.98, 758.6}};

// --- the panel -----------------------------------------------------------------------------------------
inline constexpr int kItemCount = look::kDressupItems;  // items 1 to 10 in every category's panel
inline constexpr int kCategoryCount = 5;
inline constexpr const char* kButtonPicture = "Dressup_Thumb_Panel_%d.png";  // with category + 1
// The hair's button shows the girl playing under a salon hair, as the hair items do: with
// category + 1, then the girl.
inline constexpr const char* kHairButtonPicture = "Dressup_Thumb_Panel_%d_%d.png";

// How a category looks: its name, its button and its items' pictures in the panel.
struct CategoryLook {
    const char* name;
    const char* itemPicture;    // items 1 to kItemCount
    const char* buttonPicture;  // filled with the category's place + 1 (and the girl, if by girl)
};
// Top to bottom down the left edge.
inline constexpr CategoryLook kCategoryLooks[kCategoryCount] = {
    {"hair", look::kHairItemFormat, kHairButtonPicture},       {"dress", "Makeup_Panel_Dress_%d.png", kButtonPicture},
    {"glasses", "Dressup_Glass_Panel_%d.png", kButtonPicture}, {"bag", "Dressup_Bag_Panel_%d.png", kButtonPicture},
    {"shoes", "Dressup_Shoes_Panel_%d.png", kButtonPicture},
};

// The button of category c (0 at the top) for girl `girl`.
inline std::string buttonPicture(int c, int girl) {
    return look::panelItem(kCategoryLooks[c].buttonPicture, c + 1, girl);
}

// --- scene pictures ------------------------------------------------------------------------------------
inline constexpr const char* kBackground = "Dressup_Bg.png";

}  // namespace dressup
