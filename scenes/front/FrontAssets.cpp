#include "common/WallLook.hpp"
#include "core/AssetNames.hpp"
#include "scenes/front/FrontLayout.hpp"
#include "scenes/front/GrownUpsLook.hpp"

// The splash, the menu, the character and level choices.
void appendFrontAssetNames(std::vector<std::string>& out) {
    using namespace front;
    for (const char* n :
         {kSplashPicture, kMusic, kBackground, kBackgroundParticles, kTapSparkle, kMenuGirls, kMenuPlay, kMenuSoundOn,
          kMenuSoundOff, kMenuMoreGames, kMenuShare, kMenuTitle, kChoiceTitle, kHomeButton, kBackButton})
        out.emplace_back(n);
    // The grown-ups' corner and the menu's way there.
    for (const char* n : {kMenuGrownUps, kGrownUpsBackdrop, kGrownUpsMusicOn, kGrownUpsMusicOff, kGrownUpsEffectsOn,
                          kGrownUpsEffectsOff, kGrownUpsRow, kGrownUpsButton, kGrownUpsAboutCard})
        out.emplace_back(n);
    out.emplace_back(look::kGalleryButton);  // the menu's way to the photo wall
    appendNumbered(out, kCharacterFormat, 1, look::kGirls);
    appendNumbered(out, kActivityFormat, 1, look::kActivities);
}

void appendSplashShownNames(std::vector<std::string>& out) { out.emplace_back(front::kSplashPicture); }

void appendMenuShownNames(std::vector<std::string>& out) {
    using namespace front;
    for (const char* n : {kBackground, kBackgroundParticles, kMenuGirls, kMenuTitle, kMenuPlay, kMenuSoundOn,
                          kMenuSoundOff, kMenuMoreGames, kMenuShare, kMenuGrownUps, kTapSparkle})
        out.emplace_back(n);
    out.emplace_back(look::kGalleryButton);
}

// The sparkle that circles a chosen button (the common helpers' particle circle).
constexpr const char* kCircleSparkle = "particle.plist";

// The two choices share the menu's backdrop and bubbles.
void appendCharacterChoiceShownNames(std::vector<std::string>& out) {
    using namespace front;
    for (const char* n : {kBackground, kBackgroundParticles, kTapSparkle, kChoiceTitle, kHomeButton, kCircleSparkle})
        out.emplace_back(n);
    appendNumbered(out, kCharacterFormat, 1, look::kGirls);
    appendTextPictureNames(out);  // the title's words
}

void appendLevelChoiceShownNames(std::vector<std::string>& out) {
    using namespace front;
    for (const char* n :
         {kBackground, kBackgroundParticles, kTapSparkle, kChoiceTitle, kHomeButton, kBackButton, kCircleSparkle})
        out.emplace_back(n);
    appendNumbered(out, kActivityFormat, 1, look::kActivities);
    appendTextPictureNames(out);  // the title's and the activities' words
}

void appendGrownUpsShownNames(std::vector<std::string>& out) {
    using namespace front;
    for (const char* n : {kGrownUpsBackdrop, kGrownUpsMusicOn, kGrownUpsMusicOff, kGrownUpsEffectsOn,
                          kGrownUpsEffectsOff, kGrownUpsRow, kGrownUpsButton, kGrownUpsAboutCard, kTapSparkle})
        out.emplace_back(n);
}
