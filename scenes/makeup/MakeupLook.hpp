// What the make-up level looks like: its pictures and numbered families, how many there are, and
// where each picture of the girl stands. The screen, its asset list, the art generator and the tests
// read these tables; plain constant data, so the art generator includes it without the game.
#pragma once
#include <iterator>

#include "core/Look.hpp"

namespace makeup {

using look::Place;

inline constexpr int kFamilies = 8;                         // the tools of the bar, one family of items each
inline constexpr int kItemsPerFamily = look::kMakeupItems;  // items 1 to 9 in each family's panel
inline constexpr int kExtraTools = 3;                       // the bar's second pictures beside tools 3, 4 and 5

// The families by number, in the bar's order.
enum : int { kHair = 1, kEyeball, kEyelash, kEyeShadow, kBlush, kLipstick, kEarrings, kNecklace };
static_assert(kNecklace == kFamilies, "one number per family");

// --- scene pictures ----------------------------------------------------------------------------------
inline constexpr const char* kBackground = "Makeup_Bg.png";
inline constexpr const char* kToolFormat = "Makeup_ButtomTool_%d.png";  // tool f, 1 to kFamilies
inline constexpr const char* kExtraToolFormat = "Extra_Tool%d.png";

// --- the girl's layers that no family changes, each cropped around where it stands --------------------
inline constexpr const char* kEyeWhite = look::kCloseupEyeWhite;
inline constexpr const char* kBodyFormat = look::kCloseupBodyFormat;  // with the character
inline constexpr const char* kEyeliner = "Makeup_Eyeline1.png";
inline constexpr Place kEyeWhiteAt{391.99, 576.89};
inline constexpr Place kBodyAt{369.02, 420.15};
inline constexpr Place kEyelinerAt{394.98, 579.89};

// The girl's own hair sits differently on each girl (by girl, 1 to kGirls; index 0 unused); any
// chosen hair sits at one place.
inline constexpr Place kOwnHairAt[] = {{}, {396.98, 564.91}, {387.99, 543.95}, {391.99, 532.97}};
static_assert(std::size(kOwnHairAt) == look::kGirls + 1, "every girl's own hair needs its place");
inline constexpr Place kChosenHairAt{408.96, 453.1};

// --- the eight families -----------------------------------------------------------------------------------
// How a family looks: its items in the panel, what choosing one puts on the girl and where.
struct FamilyLook {
    const char* name;
    const char* itemFormat;   // the item pictures in the panel, 1 to kItemsPerFamily
    const char* layerFormat;  // the picture on the girl for item k >= 2 (or every k): k - 1
    const char* ownFormat;    // item 1 shows the girl's own picture, by character; null: k - 1
    Place layerAt;            // the hair moves: see kOwnHairAt / kChosenHairAt
};

// Indexed by family number, 1 to kFamilies (entry 0 unused).
inline constexpr FamilyLook kFamilyLook[kFamilies + 1] = {
    {},
    {"hair", look::kHairItemFormat, "Makeup_Hair_%d.png", "Makeup_Hair_D%d.png", {}},
    {"eyeball", "Makeup_Panel_Eyeball_%d.png", "Makeup_Eyeball%d.png", look::kCloseupOwnEyesFormat, {392.98, 576.89}},
    {"eyelash", "Makeup_Panel_Eyelash_%d.png", "Makeup_Eyelash_%d.png", nullptr, {394.98, 592.87}},
    {"eye shadow", "Makeup_Panel_EyeShadow_%d.png", "Makeup_Eyeshadow_%d.png", nullptr, {390.99, 591.87}},
    {"blush", "Makeup_Panel_Blush_%d.png", "Makeup_Blush_%d.png", nullptr, {381, 488.04}},
    {"lipstick", "Makeup_Panel_Lipstick_%d.png", "Makeup_Lips_%d.png", nullptr, {398.97, 428.14}},
    {"earrings", "Makeup_Panel_Earing_%d.png", "Makeup_Earrings_%d.png", nullptr, {390.99, 423.15}},
    {"necklace", "Makeup_Panel_Neckless_%d.png", "Makeup_Neckless_%d.png", nullptr, {400.97, 167.57}},
};

}  // namespace makeup
