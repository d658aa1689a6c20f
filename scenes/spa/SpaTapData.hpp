// Tap to use and the hint in the spa level, as data: what counts as a tap, how a tapped tool
// travels over the face, and where the hand is drawn.
#pragma once

namespace spa {

// A touch on a tool that lifts within kTapTime and never wandered more than kTapSlop from where it
// came down sends the tool to work by itself.
inline constexpr float kTapTime = 0.3f, kTapSlop = 8;
// How the tapped tool travels: it glides between places in steps of about kTapGlideStep (one a
// frame, kTapGlideMin to kTapGlideMax of them) and rubs in small circles of kTapRubRadius.
inline constexpr float kTapGlideStep = 25, kTapRubRadius = 6;
inline constexpr int kTapGlideMin = 4, kTapGlideMax = 20, kTapRubPoints = 12;
// How long it keeps at a task before it gives up (the goals are reached well before).
inline constexpr int kTapLatherMoves = 120, kTapRinseRounds = 40, kTapTowelPasses = 3, kTapWashMoves = 260,
                     kTapSteamMoves = 180, kTapShineMoves = 110, kTapIdleMoves = 12;
// When its work is done a picture of the tool flies back to its slot in this time.
inline constexpr float kTapFlyBack = 0.35f;
// The patches keep off the nose side of each eye, so one patch never lands over both circles.
inline constexpr float kTapPatchSide = 30;
// The hint is drawn over everything of the level.
inline constexpr int kHintZ = 6000;

}  // namespace spa
