#include "core/AssetNames.hpp"
#include "common/WallLook.hpp"
#include "scenes/front/FrontLayout.hpp"

// The splash, the menu, the character and level choices.
void appendFrontAssetNames(std::vector<std::string>& out) {
    using namespace front;
    for (const char* n :
         {kSplashPicture, kMusic, kBackground, kBackgroundParticles, kTapSparkle, kMenuGirls, kMenuPlay, kMenuSoundOn,
          kMenuSoundOff, kMenuMoreGames, kMenuShare, kMenuTitle, kChoiceTitle, kHomeButton, kBackButton, look::kGalleryButton})
        out.emplace_back(n);
    appendNumbered(out, kCharacterFormat, 1, look::kGirls);
    appendNumbered(out, kActivityFormat, 1, look::kActivities);
}
