// What the make-up level is made of: picture names, the bottom bar's places and pages, the side
// panels' item slots and the girl's layers. The screen builds from these tables and the asset list
// reads the same ones, so a renamed picture cannot be forgotten in either. The pictures the art
// generator draws, and where the girl's stand, are in MakeupLook.hpp.
#pragma once
#include <string>

#include "core/GameState.hpp"
#include "engine/Engine.hpp"
#include "scenes/makeup/MakeupLook.hpp"
#include "scenes/makeup/MakeupView.hpp"

namespace makeup {

inline constexpr int kItemsPerPage = 3;
inline constexpr int kPanelPages = 3;  // 0 to 2
inline constexpr int kBarPages = 4;    // 0 to 3, two tools each

// --- scene pictures, effects and sounds ----------------------------------------------------------
inline constexpr const char* kDownPanel = look::kBarPanel;
inline constexpr const char* kNextButton = look::kNextButton;
inline constexpr const char* kMenuButton = look::kMenuButton;
inline constexpr const char* kBarArrow = look::kBarArrow;
inline constexpr const char* kSidePanel = look::kSidePanel;
inline constexpr const char* kPanelArrow = look::kSidePanelArrow;
inline constexpr const char* kChoiceSparkle = "ToolComplete3.plist";
inline constexpr const char* kSuccess = "success.plist";
inline constexpr const char* kClick = "click_btn.mp3";
inline constexpr const char* kChoiceSound = "particle sound dress.mp3";

// The girl's own hair sits differently on each girl (any other number: the first girl's place).
inline engine::Vec2 defaultHairAt(int character) { return kOwnHairAt[look::girlOrFirst(character)]; }

// --- shifts for the tall screen ---------------------------------------------------------------------
inline constexpr float kBottomShift = 130;  // the bar's pieces sink by 0.75 of it
inline constexpr float kTopShift = 80;      // the top buttons rise by it
inline constexpr float kBarSink = 0.75f;
inline constexpr float kTallBackgroundScaleY = 1.35f;

// --- bottom bar (base places; every piece sinks by 0.75 x bottomShift) --------------------------------
inline const engine::Vec2 kDownPanelAt{384, 67.73f};
inline const engine::Vec2 kToolAt[kFamilies + 1] = {{},
                                                    {209.29f, 110.66f},
                                                    {536.75f, 103.67f},
                                                    {161.37f, 138.61f},
                                                    {496.81f, 94.69f},
                                                    {178.34f, 114.65f},
                                                    {557.71f, 145.6f},
                                                    {198.3f, 115.65f},
                                                    {558.71f, 108.66f}};
// Extra tool e stands next to its tool and stands for it, far enough that the two boxes (each at
// least 100 wide) do not overlap.
struct ExtraTool {
    int tool;
    engine::Vec2 at;
};
inline const ExtraTool kExtraTool[kExtraTools + 1] = {
    {}, {3, {266, 149.61f}}, {4, {612, 106.67f}}, {5, {290, 119.64f}}};
// The arrows (100 wide) stand whole inside the screen's edges.
inline const engine::Vec2 kBarNextAt{714, 110};
inline const engine::Vec2 kBarPreviousAt{54, 110};
// Page p of the bar shows tools 2p + 1 and 2p + 2.
inline int barPageOf(int tool) { return (tool - 1) / 2; }
inline int firstToolOn(int page) { return 2 * page + 1; }

// --- top buttons ------------------------------------------------------------------------------------
inline const engine::Vec2 kNextAtWide{72.51f, 844.45f};  // plus topShift, when not on a tall screen
inline const engine::Vec2 kNextAtTall{700.45f, 951};     // plus topShift
inline const engine::Vec2 kMenuAt{71, 951};              // plus topShift

// --- side panels -------------------------------------------------------------------------------------
inline const engine::Vec2 kPanelClosedAt{1500, 579.89f};
inline const engine::Vec2 kPanelOpenAt{689.5f, 552.93f};
// The hint's hand is drawn over everything of the level.
inline constexpr int kHintZ = 6000;
// The arrows (100 x 134) end inside the screen's right edge; the bottom one hangs low enough to
// stay clear of the lowest items.
inline const engine::Vec2 kPanelNextAt{100, -20};          // bottom edge, flipped
inline const engine::Vec2 kPanelPreviousAt{100, 687.76f};  // top edge

// --- timings and poses -------------------------------------------------------------------------------
inline constexpr float kToolHoldOff = 0.6f;
inline constexpr float kPageHoldOff = 0.3f;
inline constexpr float kRedirectDelay = 1.0f;
inline constexpr float kPhaseInterval = 0.5f;
inline constexpr double kScaleIn = 0.3;
inline constexpr double kPanelClose = 0.3;
inline constexpr double kPanelOpen = 0.5;
inline constexpr double kSwingStep = 0.3;
inline constexpr float kToolSwing = 8;
inline constexpr uint8_t kActive = 255;
inline constexpr uint8_t kDisabled = 150;

// --- the eight families --------------------------------------------------------------------------------
// How the family's layer looks at creation, read from the stored selection.
enum class StartPicture {
    OwnOrMinusOne,  // selection 1: the girl's own picture; else the picture selection - 1
    MinusOne,       // the picture selection - 1
    Same,           // the picture numbered by the selection itself
};

// A family: how it looks (its name, pictures and place) and, here, how the screen runs it.
struct Family : FamilyLook {
    // The family's parts in the screen and the global its choice is stored in.
    engine::Sprite* MakeupView::*layer;
    engine::Sprite* (MakeupView::*items)[50];
    engine::Sprite* MakeupView::*nextArrow;
    engine::Sprite* MakeupView::*previousArrow;
    int MakeupView::*page;
    bool MakeupView::*done;
    int* selection;
    StartPicture start;
    bool hiddenUntilChosen;                  // hidden at creation while the selection is 1, shown by any choice
    engine::Vec2 slots[kItemsPerPage];       // page 0: top, middle, bottom
    engine::Vec2 laterSlots[kItemsPerPage];  // pages 1 and 2
    engine::Vec2 sparkleOffset;              // from the layer's place after the swap
    bool sparkleOnBothCheeks;                // a second sparkle mirrored across the layer's middle
    float swing;                             // degrees each way for the chosen item
};

inline const engine::Vec2 kCommonSlots[kItemsPerPage] = {{97.47f, 523.98f}, {99.47f, 310}, {102.46f, 125}};

// Indexed by family number, 1 to 8 (entry 0 unused).
inline const Family kFamily[kFamilies + 1] = {
    {},
    {kFamilyLook[1],
     &MakeupView::hair,
     &MakeupView::hairItems,
     &MakeupView::hairNextArrow,
     &MakeupView::hairPreviousArrow,
     &MakeupView::hairPage,
     &MakeupView::hairDone,
     &Hair_var,
     StartPicture::OwnOrMinusOne,
     false,
     {kCommonSlots[0], kCommonSlots[1], kCommonSlots[2]},
     {kCommonSlots[0], kCommonSlots[1], kCommonSlots[2]},
     {0, 340},
     false,
     5},
    {kFamilyLook[2],
     &MakeupView::eyeball,
     &MakeupView::eyeballItems,
     &MakeupView::eyeballNextArrow,
     &MakeupView::eyeballPreviousArrow,
     &MakeupView::eyeballPage,
     &MakeupView::eyeballDone,
     &Eyeball_var,
     StartPicture::OwnOrMinusOne,
     false,
     {kCommonSlots[0], kCommonSlots[1], kCommonSlots[2]},
     {{97.47f, 523.98f}, {99.47f, 320}, {102.46f, 135}},
     {0, 0},
     false,
     10},
    {kFamilyLook[3],
     &MakeupView::eyelash,
     &MakeupView::eyelashItems,
     &MakeupView::eyelashNextArrow,
     &MakeupView::eyelashPreviousArrow,
     &MakeupView::eyelashPage,
     &MakeupView::eyelashDone,
     &EyeLash_var,
     StartPicture::Same,
     false,
     {{103.46f, 544}, {102.46f, 349.27f}, {102.46f, 159.58f}},
     {{103.46f, 530.94f}, {102.46f, 340.27f}, {102.46f, 159.58f}},
     {0, 0},
     false,
     10},
    {kFamilyLook[4],
     &MakeupView::eyeShadow,
     &MakeupView::eyeShadowItems,
     &MakeupView::eyeShadowNextArrow,
     &MakeupView::eyeShadowPreviousArrow,
     &MakeupView::eyeShadowPage,
     &MakeupView::eyeShadowDone,
     &EyeShadow_var,
     StartPicture::MinusOne,
     true,
     {kCommonSlots[0], kCommonSlots[1], kCommonSlots[2]},
     {kCommonSlots[0], kCommonSlots[1], kCommonSlots[2]},
     {0, 0},
     false,
     10},
    {kFamilyLook[5],
     &MakeupView::blush,
     &MakeupView::blushItems,
     &MakeupView::blushNextArrow,
     &MakeupView::blushPreviousArrow,
     &MakeupView::blushPage,
     &MakeupView::blushDone,
     &Blush_Var,
     StartPicture::Same,
     true,
     {kCommonSlots[0], kCommonSlots[1], kCommonSlots[2]},
     {kCommonSlots[0], kCommonSlots[1], kCommonSlots[2]},
     {-100, 0},
     true,
     10},
    {kFamilyLook[6],
     &MakeupView::lips,
     &MakeupView::lipstickItems,
     &MakeupView::lipstickNextArrow,
     &MakeupView::lipstickPreviousArrow,
     &MakeupView::lipstickPage,
     &MakeupView::lipstickDone,
     &Lips_var,
     StartPicture::MinusOne,
     true,
     {{101.46f, 544}, {103.46f, 369.23f}, {102.46f, 159.58f}},
     {{101.46f, 528.94f}, {103.46f, 339.23f}, {102.46f, 159.58f}},
     {0, 0},
     false,
     10},
    {kFamilyLook[7],
     &MakeupView::earrings,
     &MakeupView::earringItems,
     &MakeupView::earringNextArrow,
     &MakeupView::earringPreviousArrow,
     &MakeupView::earringPage,
     &MakeupView::earringsDone,
     &Earing_var,
     StartPicture::Same,
     true,
     {{97.47f, 523.98f}, {99.47f, 350}, {102.46f, 155}},
     {{97.47f, 523.98f}, {99.47f, 350}, {102.46f, 155}},
     {0, 0},
     false,
     10},
    {kFamilyLook[8],
     &MakeupView::necklace,
     &MakeupView::necklaceItems,
     &MakeupView::necklaceNextArrow,
     &MakeupView::necklacePreviousArrow,
     &MakeupView::necklacePage,
     &MakeupView::necklaceDone,
     &necklash_var,
     StartPicture::Same,
     true,
     {{97.47f, 523.98f}, {99.47f, 330}, {102.46f, 135}},
     {{97.47f, 523.98f}, {99.47f, 330}, {102.46f, 135}},
     {0, 20},
     false,
     10},
};

// The order in which a lifted finger tests the families (earrings before blush).
inline constexpr int kChoiceOrder[kFamilies] = {1, 2, 3, 4, 7, 5, 6, 8};

// The girl's eleven layers, back to front: a family's layer or one of the three fixed pictures.
enum class Fixed { None, EyeWhite, Body, Eyeliner };
struct LayerSlot {
    Fixed fixed;
    int family;
};
inline constexpr LayerSlot kLayerOrder[11] = {
    {Fixed::EyeWhite, 0}, {Fixed::None, 2}, {Fixed::Body, 0}, {Fixed::None, 4}, {Fixed::Eyeliner, 0}, {Fixed::None, 3},
    {Fixed::None, 6},     {Fixed::None, 5}, {Fixed::None, 8}, {Fixed::None, 1}, {Fixed::None, 7}};

// Where item k (1 to 9) of family f stands in its panel.
inline engine::Vec2 slotOf(int f, int k) {
    int page = (k - 1) / kItemsPerPage, slot = (k - 1) % kItemsPerPage;
    return page == 0 ? kFamily[f].slots[slot] : kFamily[f].laterSlots[slot];
}

// The picture on the girl for item k of family f.
std::string itemPicture(int f, int k, int character);
// The picture on the girl at creation, from the stored selection.
std::string startPicture(int f, int selection, int character);
// "fmt" filled with one number.
std::string numbered(const char* fmt, int n);

}  // namespace makeup
