// What the splash, the menu and the two choice screens look like: their pictures and numbered
// families. The screens, their asset list, the art generator and the tests read these names; plain
// constant data, so the art generator includes it without the game.
#pragma once
#include "core/Look.hpp"

namespace front {

// --- shared by the menu and the choice screens --------------------------------------------------------
inline constexpr const char* kBackground = "MS_bg.png";

// --- splash --------------------------------------------------------------------------------------------
inline constexpr const char* kSplashPicture = "Default.png";

// --- main menu -----------------------------------------------------------------------------------------
inline constexpr const char* kMenuGirls = "MS_girls1.png";
inline constexpr const char* kMenuPlay = "MS_play.png";
inline constexpr const char* kMenuSoundOn = "MS_sound-on.png";
inline constexpr const char* kMenuSoundOff = "MS_sound-off.png";
inline constexpr const char* kMenuMoreGames = "MS_more-apps.png";
inline constexpr const char* kMenuShare = "MS_share.png";
inline constexpr const char* kMenuTitle = "title.png";

// --- character and level choice ------------------------------------------------------------------------
inline constexpr const char* kChoiceTitle = "LS_title.png";
inline constexpr const char* kCharacterFormat = "Ch_%d.png";      // girl 1 to kGirls
inline constexpr const char* kActivityFormat = "LS_Level%d.png";  // activity 1 to kActivities
inline constexpr const char* kHomeButton = look::kHomeButton;
inline constexpr const char* kBackButton = look::kBackButton;

}  // namespace front
