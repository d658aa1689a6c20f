// The spa level as data: where everything sits, which slot holds which tool, what a tool does when
// it is picked up and put back, and every picture, particle file and sound the level asks for.
// Both the screen and its asset list read these tables; the pictures and where the girl's stand
// are in SpaLook.hpp.
#pragma once
#include "engine/Math.hpp"
#include "scenes/spa/SpaLook.hpp"

namespace spa {

using engine::Vec2;

// --- screen furniture ----------------------------------------------------------------------------
inline constexpr Vec2 kBackgroundPos{384, 512};
inline constexpr Vec2 kNextButtonPos{700.45f, 940.26f};  // + screenShift
inline constexpr Vec2 kMenuButtonPos{71.51f, 940.28f};   // + screenShift
inline constexpr Vec2 kDownPanelPos{384, 80};            // - screenShift
// The arrows stand far enough in from the edges to show whole (they are 100 wide).
inline constexpr Vec2 kNextArrowPos{714, 120};     // - screenShift
inline constexpr Vec2 kPreviousArrowPos{54, 120};  // - screenShift
inline constexpr Vec2 kEyePadPos[2] = {{308.12f, 581.89f}, {488.83f, 576.89f}};
inline constexpr float kTallScreenShift = 90;
inline constexpr float kTallScreenSqueeze = 0.85f;
inline constexpr int kButtonZ = 11, kButtonSparkleZ = 10, kBarZ = 1, kEyePadZ = 50, kDoneSparkleZ = 5000,
                     kSuccessZ = 300, kMoveToolZ = 100;

// "Far away": the parking places of helpers that are not in use, all well outside the screen.
inline constexpr Vec2 kFarA{50000, 500000};
inline constexpr Vec2 kFarB{50000, 50000};
inline constexpr Vec2 kFarC{500000, 500000};
inline constexpr Vec2 kFarD{100000, 100000};
inline constexpr Vec2 kFarE{500000, 5000000};

// --- the bottom bar ------------------------------------------------------------------------------
inline constexpr int kLastPage = 4;
inline constexpr int kSlotsPerPage = 4;
// Slot n (1..20) at (x, y - screenShift). Every tool's slot picture is a fingertip wide and tall
// on the screen (at least 100 x 132 in the layer), so tools sharing a page stand that far apart:
// the eye pads (10, 11), the patches (15, 14) and the second wand (20, clear of the arrow).
inline constexpr Vec2 kSlotPos[kSlotCount + 1] = {
    {0, 0},
    {179.34f, 73.72f},
    {177.34f, 113.65f},
    {326.09f, 157.58f},
    {574.69f, 114.65f},
    {178.34f, 126.63f},
    {233.25f, 125.63f},
    {352.05f, 156.58f},
    {573.69f, 112.66f},
    {205.29f, 109.66f},
    {160, 114.65f},
    {265, 114.65f},
    {555.72f, 175.55f},
    {219.27f, 101.67f},
    {505, 118.65f},
    {395, 134.62f},
    {569.69f, 145.60f},
    {207.29f, 102.67f},
    {405.96f, 112.66f},
    {465.87f, 124.64f},
    {605, 143.61f},
};
inline constexpr int pageOfSlot(int slot) { return (slot - 1) / kSlotsPerPage; }

// Opacities of a slot picture: pickable, done, and an eye pad that has been used.
inline constexpr int kSlotActive = 255, kSlotDone = 150, kSlotPadUsed = 155;

// A hint hop: after `delay`, a 1 s jump in place, height 2, twice.
struct HintHop {
    int slot;
    float delay;
};
struct PageHops {
    HintHop hops[2];
    int count;
};
inline constexpr PageHops kPageHops[kLastPage + 1] = {
    {{{2, 0.3f}, {0, 0}}, 1},  {{{6, 0.2f}, {0, 0}}, 1},  {{{10, 0.2f}, {11, 0.3f}}, 2},
    {{{13, 0.3f}, {0, 0}}, 1}, {{{17, 0.3f}, {0, 0}}, 1},
};
inline constexpr float kHopTime = 1.0f, kHopHeight = 2;
inline constexpr int kHopJumps = 2;
inline constexpr float kPageGrowTime = 0.3f, kPageHoldOff = 0.3f;

// --- the tools -----------------------------------------------------------------------------------
// What keeps playing while a tool is held, and in which id it is kept.
enum class Loop { None, Water, Steam };  // Water: loopSoundId, Steam: steamSoundId
// What follows the tool and is put away on release.
enum class Follower { None, Shower, Steam, Shine, SecondShine };

struct ToolRow {
    int slot;               // its slot on the bar
    const char* loopSound;  // started on pick-up (after the click), or null
    Loop loop;              // where its id is kept, and what release stops
    Follower follower;      // particles put away on release
    bool blinkOnRelease;    // the eye pads leave the eyes shut: their own call-back opens them
    bool keptOnRelease;     // tool 12 stays the current tool: nothing happens on release
};
// Indexed by tool number 1..15; row order is also the order slots are tested in on pick-up.
inline constexpr ToolRow kTools[kToolCount + 1] = {
    {0, nullptr, Loop::None, Follower::None, false, true},
    {2, nullptr, Loop::None, Follower::None, true, false},                        // 1 shampoo
    {3, "spa_shower.mp3", Loop::Water, Follower::Shower, true, false},            // 2 shower
    {4, nullptr, Loop::None, Follower::None, true, false},                        // 3 towel
    {6, nullptr, Loop::None, Follower::None, true, false},                        // 4 mask brush
    {7, "spa_shower.mp3", Loop::Water, Follower::Shower, true, false},            // 5 mask shower
    {8, nullptr, Loop::None, Follower::None, true, false},                        // 6 second towel
    {10, nullptr, Loop::None, Follower::None, false, false},                      // 7 first eye pad
    {11, nullptr, Loop::None, Follower::None, false, false},                      // 8 second eye pad
    {12, "spa_steam.mp3", Loop::Steam, Follower::Steam, true, false},             // 9 steamer
    {13, nullptr, Loop::None, Follower::None, true, false},                       // 10 pimple remover
    {14, nullptr, Loop::None, Follower::None, true, false},                       // 11 patches
    {15, nullptr, Loop::None, Follower::None, false, true},                       // 12 does nothing
    {17, nullptr, Loop::None, Follower::None, true, false},                       // 13 plucker
    {19, "particle sound.wav", Loop::Water, Follower::Shine, true, false},        // 14 shine wand
    {20, "particle sound.wav", Loop::Water, Follower::SecondShine, true, false},  // 15 second wand
};

// Where the showers put the water and themselves when picked up.
inline constexpr Vec2 kShowerPickWater{30, 340};
inline constexpr float kShowerPickRotation = -20;
inline constexpr Vec2 kMaskShowerPickCopy{-150, -100};

// Rubbing sounds: played at most once per pause while the player keeps rubbing.
struct RubSound {
    const char* file;
    float pause;
};
inline constexpr RubSound kShampooRub{"shampoo.mp3", 1.75f};
inline constexpr RubSound kTowelRub{"rubb.mp3", 0.73f};
inline constexpr RubSound kMaskRub{"crem rub.mp3", 0.73f};

// Offsets from the finger while a tool moves.
inline constexpr Vec2 kShampooCopy{-50, 40};
inline constexpr Vec2 kShowerCopy{0, 100}, kShowerWater{-20, 130}, kShowerRinse{30, 150};
inline constexpr float kShowerWaterRotation = 20;
inline constexpr Vec2 kBrushCopy{0, 80};
inline constexpr float kStampDx = -55 + 10, kStampDy = 100;
inline constexpr Vec2 kSteamWater{0, 30};
inline constexpr Vec2 kPimpleTip{-60, 100};
inline constexpr float kPimpleRemoverRotation = 40;
inline constexpr Vec2 kPatchCopy{0, 50};
inline constexpr Vec2 kPluckerCopy{-60, 20}, kPluckerTip{-115, 20};
inline constexpr Vec2 kBrowSparkle{0, 20};
inline constexpr Vec2 kWandCopy{0, 50}, kShineFollow{-30, 30}, kSecondShineFollow{-30, 70};

// Goals.
inline constexpr int kLatherStep = 3, kLatherFull = 255, kLatherCeiling = 253;
inline constexpr int kRinseMinOpacity = 41, kRinseGoal = 230;
inline constexpr int kDropCount = 14;
inline constexpr int kMarkersGoal = 31;  // done when more than this many are covered
inline constexpr int kMaskWashedOpacity = 40;
inline constexpr int kSteamGoal = 150, kShineGoal = 80, kHairsGoal = 8, kPatchesGoal = 2;
inline constexpr float kDropScale = 0.7f;
inline constexpr int kDirtAfterShower = 150;
inline constexpr float kPadFade = 3.0f, kPadsBothFade = 1.0f, kSecondBlinkDelay = 10.0f;
inline constexpr float kPatchFadeDelay = 2.0f, kPatchFadeTime = 1.0f;
inline constexpr float kHairFallTime = 1.0f;
inline constexpr Vec2 kHairFall{0, -1000};
inline constexpr float kPluckerFrameTime = 0.5f;

// --- the face ------------------------------------------------------------------------------------

inline constexpr int kPimpleCount = 6, kPimpleZ = 0;
inline constexpr Vec2 kPimplePos[kPimpleCount + 1] = {
    {0, 0},
    {386.99f, 712.67f},
    {411.95f, 637.79f},
    {264.20f, 499.02f},
    {290.15f, 441.12f},
    {400.97f, 361.25f},
    {511.79f, 467.07f},
};

inline constexpr int kBrowZ = 1;
inline constexpr int kHairOnFace = 1, kHairPlucked = 10;
inline constexpr Vec2 kBrowLeftPos[kBrowHairs + 1] = {
    {0, 0}, {340.07f, 639.79f}, {321.10f, 643.78f}, {291.15f, 648.78f}, {263.20f, 637.79f}};
inline constexpr Vec2 kBrowRightPos[kBrowHairs + 1] = {
    {0, 0}, {450.89f, 635.80f}, {470.86f, 639.79f}, {505.80f, 650.77f}, {537.75f, 634.80f}};

inline constexpr int kBubbleCount = 24;
inline constexpr Vec2 kBubblePos[kBubbleCount + 1] = {
    {0, 0},
    {311.12f, 679.72f},
    {371.02f, 702.69f},
    {417.94f, 731.64f},
    {445.90f, 720.66f},
    {479.84f, 684.72f},
    {415.95f, 673.73f},
    {366.03f, 659.76f},
    {396.98f, 610.84f},
    {393.98f, 549.94f},
    {390.99f, 512.00f},
    {257.21f, 517.99f},
    {275.18f, 465.08f},
    {302.13f, 417.16f},
    {341.07f, 384.21f},
    {376.01f, 363.24f},
    {430.92f, 372.23f},
    {475.85f, 408.17f},
    {498.81f, 453.10f},
    {516.78f, 503.01f},
    {457.88f, 506.01f},
    {324.10f, 507.01f},
    {295.15f, 459.09f},
    {511.79f, 487.04f},
    {432.92f, 728.64f},
};

inline constexpr int kDropZ = 10;
inline constexpr int kDropWet = 0, kDropDried = 10;
inline constexpr Vec2 kDropPos[kDropCount + 1] = {
    {0, 0},
    {338.08f, 680.72f},
    {413.95f, 710.67f},
    {478.84f, 693.70f},
    {393.98f, 652.77f},
    {396.98f, 549.94f},
    {267.19f, 464.08f},
    {303.13f, 500.02f},
    {307.13f, 409.17f},
    {369.02f, 372.23f},
    {438.91f, 376.22f},
    {458.88f, 510.00f},
    {509.79f, 510.00f},
    {493.82f, 435.13f},
    {432.92f, 667.74f},
};
// The drip: a wait of 0..1 s, down 15 in 0.7 s, fade out in 0.2 s, back up, fade in in 0.1 s.
inline constexpr Vec2 kDripMove{0, -15};
inline constexpr float kDripMoveTime = 0.7f, kDripFadeOut = 0.2f, kDripFadeIn = 0.1f;

// The mask brush's coverage markers (1..32 on the face; marker 33 sits at the origin).
inline constexpr int kMarkerCount = 33, kMarkerZ = 1;
inline constexpr Vec2 kMarkerPos[kMarkerCount + 1] = {
    {0, 0},
    {357.04f, 695.70f},
    {398.97f, 723.65f},
    {433.92f, 744.62f},
    {466.86f, 712.67f},
    {498.81f, 676.73f},
    {374.02f, 649.77f},
    {404.97f, 682.72f},
    {449.89f, 668.74f},
    {410.96f, 624.81f},
    {252.22f, 519.99f},
    {273.18f, 470.07f},
    {287.16f, 425.14f},
    {324.10f, 393.20f},
    {360.04f, 362.25f},
    {411.95f, 357.25f},
    {453.88f, 376.22f},
    {482.84f, 411.17f},
    {501.81f, 451.10f},
    {520.77f, 491.03f},
    {538.75f, 525.98f},
    {393.98f, 577.89f},
    {393.98f, 534.96f},
    {394.98f, 491.03f},
    {298.14f, 504.01f},
    {344.07f, 513.00f},
    {314.11f, 458.09f},
    {440.91f, 519.99f},
    {477.85f, 517.99f},
    {509.79f, 515.99f},
    {469.86f, 482.05f},
    {496.81f, 489.04f},
    {321.10f, 482.05f},
    {0, 0},
};

// Small fingers: every place a tool must reach catches it from a fingertip around, however small
// the mark is drawn (a pimple, a stray brow hair, a drop), and every tool on the bar answers a
// fingertip's touch. Both are at least 100 x 100 on the screen under the layer's squeeze and a
// banner's (0.85 x 0.9), so 100 x 131 and more in the level.
inline constexpr engine::Size kCatchSize{100, 132};
inline constexpr engine::Size kTouchSize{100, 132};
// The plate on the first page is the shampoo's: a finger on it picks the shampoo up.
inline constexpr int kPlateSlot = 1, kPlateTool = 1;

// A box grown about its middle to at least `least`; an empty box (a mark gone from the face at
// scale 0) stays empty and catches nothing.
inline engine::Rect grownTo(const engine::Rect& box, engine::Size least) {
    if (box.empty()) return box;
    float w = box.size.width < least.width ? least.width : box.size.width;
    float h = box.size.height < least.height ? least.height : box.size.height;
    return {box.midX() - w / 2, box.midY() - h / 2, w, h};
}
// Whether a tool's box reaches a mark's catch area.
inline bool catches(const engine::Rect& mark, const engine::Rect& tool) {
    return grownTo(mark, kCatchSize).intersectsRect(tool);
}

// Hidden boxes: "menu.png" scaled, behind the background, used only for overlap tests.
struct HitBox {
    float scaleX, scaleY, rotation;
    int z;
    Vec2 pos;
};
inline constexpr const char* kHitBoxPicture = look::kMenuButton;
inline constexpr HitBox kRinseBox{1.5f, 0.3f, -50, -1, kFarC};
inline constexpr HitBox kTowelBox{0.5f, 0.5f, 0, -12, kFarA};
inline constexpr HitBox kFaceBox{1.5f, 1.5f, 0, -12, {378.01f, 531.97f}};
inline constexpr HitBox kPimpleBox{0.15f, 0.15f, 0, -12, kFarA};
inline constexpr HitBox kBrowMarkLeft{0.5f, 0.5f, 0, -12, {284.16f, 626.81f}};
inline constexpr HitBox kBrowMarkRight{0.5f, 0.5f, 0, -12, {482.84f, 627.81f}};
inline constexpr HitBox kPluckBox{0.15f, 0.15f, 0, -12, kFarA};

// --- pictures, particles and sounds ----------------------------------------------------------------
inline constexpr const char* kNextPicture = look::kNextButton;
inline constexpr const char* kMenuPicture = look::kMenuButton;
inline constexpr const char* kDownPanelPicture = look::kBarPanel;
inline constexpr const char* kArrowPicture = look::kBarArrow;

inline constexpr const char* kDoneSparkleFile = "ToolComplete3.plist";
inline constexpr const char* kSuccessFile = "success.plist";
inline constexpr const char* kShineFile = "shine.plist";
inline constexpr const char* kShowerFile = "WaterShower.plist";
inline constexpr const char* kSteamFile = "steam.plist";
inline constexpr const char* kOrbitFile = "particle.plist";  // the menu button's circling sparkle

inline constexpr const char* kClickSound = "click_btn.mp3";
inline constexpr const char* kDoneSound = "particle sound dress.mp3";
inline constexpr const char* kSnipSound = "plucker_eyebro cut.mp3";

}  // namespace spa
