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
