/*
 * Defines the shared selections as plain globals, with three nested resets:
 * resetGameStateToInitial calls the character choice's reset, which calls the level choice's, and
 * each adds its own variables. Starting values stand both in the definitions and in the resets, so
 * a changed default has to be written in both places.
 */
#include "core/GameState.hpp"

int whichLevel = 1;
int whichCharecter = 1;
int sound = 1;
bool isIphone5 = false;
bool galleryForGrownUps = false;

int Eyeball_var = 1;
int EyeLash_var = 0;
int EyeShadow_var = 1;
int Blush_Var = 1;
int Lips_var = 1;
int Hair_var = 1;
int Earing_var = 1;
int necklash_var = 1;
int Eyebrow_var = 1;
int Bag_var = 1;
int Dress_var = 1;
int Glass_var = 1;
int Shooes_var = 1;
int Hajib_var = 1;
int Mask_var = 1;
int Tika_var = 1;
int Bindi_var = 1;
int Mike_var = 1;
int Nosering_var = 1;

void resetLookForLevelChoice() {
    Eyeball_var = 1;
    EyeShadow_var = 1;
    Blush_Var = 1;
    Lips_var = 1;
    Hajib_var = 1;
    Mask_var = 1;
    Tika_var = 1;
    Hair_var = 1;
    Earing_var = 1;
    Eyebrow_var = 1;
    necklash_var = 1;
    Bindi_var = 1;
    Mike_var = 1;
    // Back to 0 as in its definition, unlike the other selections here.
    EyeLash_var = 0;
}

void resetLookForCharacterChoice() {
    resetLookForLevelChoice();
    Nosering_var = 1;
    Bag_var = 1;
}

void resetGameStateToInitial() {
    whichLevel = 1;
    whichCharecter = 1;
    sound = 1;
    isIphone5 = false;
    galleryForGrownUps = false;
    resetLookForCharacterChoice();
    Dress_var = 1;
    Glass_var = 1;
    Shooes_var = 1;
}
