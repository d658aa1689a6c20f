// What the spa level looks like: its pictures and numbered families, and where each picture of the
// girl stands. The screen, its asset list, the art generator and the tests read these tables; plain
// constant data, so the art generator includes it without the game.
#pragma once
#include "core/Look.hpp"

namespace spa {

using look::Place;

// --- screen furniture and tools ----------------------------------------------------------------------
inline constexpr const char* kBackgroundPicture = "Spa_BG.png";
inline constexpr int kSlotCount = 20;  // the bar's slots, 1 to 20
inline constexpr const char* kSlotPicture = "Spa_BottomTool%d.png";
inline constexpr int kToolCount = 15;  // the tools in the hand, 1 to 15
inline constexpr const char* kMoveToolPicture = "SPa_MoveTool%d.png";
inline constexpr const char* kEyePadPicture = "SPa_MoveTool7.png";
inline constexpr const char* kPluckerOpenPicture = "SPa_MoveTool13.png";  // the plucker in the hand
inline constexpr const char* kPluckerClosedPicture = "Plucker-close.png";
inline constexpr const char* kBrushPicture = "Brush copy.png";  // the mask brush's dab

// --- what the tools find on the face, each drawn around its own middle -------------------------------
inline constexpr const char* kPimplePicture = "Spa_Pimple.png";
inline constexpr int kBrowHairs = 4;  // stray hairs on each brow
inline constexpr const char* kBrowLeftPicture = "spa_eyebrow_hairL%d.png";
inline constexpr const char* kBrowRightPicture = "spa_eyebrow_hairR%d.png";
inline constexpr const char* kBubblePicture = "spa_face_bubble.png";
inline constexpr const char* kDropPicture = "spa_drop.png";

// --- the girl -------------------------------------------------------------------------------------------
// One picture of the face layer, cropped around `pos`; `perCharacter` pictures are formatted with
// the girl's number (whichCharecter).
struct FacePart {
    const char* picture;
    Place pos;
    int z;
    bool perCharacter;
};
inline constexpr FacePart kEyeWhite{look::kCloseupEyeWhite, {394.98, 576.89}, 0, false};
inline constexpr FacePart kEyeball{look::kCloseupOwnEyesFormat, {393.98, 575.90}, 0, true};
inline constexpr FacePart kBody{look::kCloseupBodyFormat, {371.02, 418.15}, 0, true};
inline constexpr FacePart kDarkCircleLeft{"Spa_Dark-Circle-Left.png", {318.11, 560.92}, 1, false};
inline constexpr FacePart kDarkCircleRight{"Spa_Dark-Circle-Right.png", {460.87, 561.92}, 1, false};
inline constexpr FacePart kPatchLeft{"SPa_MoveTool11.png", {302.13, 535.96}, 1, false};
inline constexpr FacePart kPatchRight{"SPa_MoveTool12.png", {485.83, 536.96}, 1, false};
inline constexpr FacePart kClosedEyes{"Spa_Eyeclose%d.png", {399.97, 591.87}, 1, true};
inline constexpr FacePart kHair{"Spa_Hair%d.png", {392.98, 766.58}, 14, true};
inline constexpr FacePart kDirt{"Spa_Durt.png", {402.97, 537.96}, 1, false};
inline constexpr FacePart kMask{"Spa_Mask.png", {393.98, 561.92}, 0, false};

}  // namespace spa
