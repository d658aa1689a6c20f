// What survives a scene change: the chosen activity and girl, the sound switch, the tall-screen
// flag and one selection number per kind of item. Only the music switch outlives the process (the
// launch reads it back from the settings store, the main menu writes it); the rest starts over.
#pragma once

// The settings key of the music switch: 1 on, 0 off.
inline constexpr const char* kSoundKey = "soundOn";

extern int whichLevel;      // 1 spa, 2 make-up, 3 dress-up
extern int whichCharecter;  // 1 to look::kGirls
extern int sound;           // 1 music on, 0 music muted
extern bool isIphone5;      // set at launch on every device: every scene lays out for the tall screen
// Set by the grown-ups' corner when it opens the photo wall for deleting looks; the wall takes it
// (and clears it) as it opens, so the wall the menu opens is always the child's, without delete.
extern bool galleryForGrownUps;

extern int Eyeball_var;
extern int EyeLash_var;  // starts at 0, not 1
extern int EyeShadow_var;
extern int Blush_Var;
extern int Lips_var;
extern int Hair_var;
extern int Earing_var;
extern int necklash_var;
extern int Eyebrow_var;
extern int Bag_var;
extern int Dress_var;   // never reset
extern int Glass_var;   // never reset
extern int Shooes_var;  // never reset
extern int Hajib_var;
extern int Mask_var;
extern int Tika_var;
extern int Bindi_var;
extern int Mike_var;
extern int Nosering_var;

// The character choice's reset: the whole look but the dress, glasses and shoes.
void resetLookForCharacterChoice();
// The level choice's reset: eye, face and hair selections (not the bag or the nose ring).
void resetLookForLevelChoice();
// Every variable back to its value at process start (tests and the monkey's restarts).
void resetGameStateToInitial();
