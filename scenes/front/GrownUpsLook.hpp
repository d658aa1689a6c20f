// What the grown-ups' corner looks like: the menu's small button that leads there, the corner's
// backdrop, its two switches in both states, its buttons and the about card. Plain constant data,
// read by the screens, the art generator and the tests.
#pragma once

namespace front {

// The menu's way in: a small, quiet button in the top corner, away from where a child plays, yet a
// fingertip wide (its picture's box is the touch target).
inline constexpr const char* kMenuGrownUps = "MS_grownups.png";
inline constexpr float kMenuGrownUpsX = 66, kMenuGrownUpsY = 990;
inline constexpr int kMenuGrownUpsSize = 136;

inline constexpr const char* kGrownUpsBackdrop = "GrownUps_bg.png";
inline constexpr const char* kGrownUpsMusicOn = "GrownUps_music_on.png";
inline constexpr const char* kGrownUpsMusicOff = "GrownUps_music_off.png";
inline constexpr const char* kGrownUpsEffectsOn = "GrownUps_effects_on.png";
inline constexpr const char* kGrownUpsEffectsOff = "GrownUps_effects_off.png";
inline constexpr const char* kGrownUpsRow = "GrownUps_row.png";        // the card behind each row
inline constexpr const char* kGrownUpsButton = "GrownUps_button.png";  // a wide button, words drawn over it
inline constexpr const char* kGrownUpsAboutCard = "GrownUps_about_card.png";
inline constexpr int kGrownUpsSwitchWidth = 176, kGrownUpsSwitchHeight = 120;
inline constexpr int kGrownUpsRowWidth = 660, kGrownUpsRowHeight = 130;
inline constexpr int kGrownUpsButtonWidth = 440, kGrownUpsButtonHeight = 112;
inline constexpr int kGrownUpsCardWidth = 720, kGrownUpsCardHeight = 980;

}  // namespace front
