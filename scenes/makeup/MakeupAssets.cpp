#include "common/CommonLook.hpp"
#include "common/HintLook.hpp"
#include "core/AssetNames.hpp"
#include "core/GameState.hpp"
#include "scenes/makeup/MakeupLayout.hpp"

using namespace makeup;

// Everything the make-up level can load, from the tables it builds its names with.
void appendMakeupAssetNames(std::vector<std::string>& out) {
    for (const char* name : {kBackground, kDownPanel, kNextButton, kMenuButton, kBarArrow, kSidePanel, kPanelArrow,
                             kChoiceSparkle, kSuccess, kClick, kChoiceSound, kEyeWhite, kEyeliner})
        out.emplace_back(name);
    out.emplace_back(look::kHintHand);  // the pointing hand of the hint
    appendNumbered(out, kToolFormat, 1, kFamilies);
    appendNumbered(out, kExtraToolFormat, 1, kExtraTools);
    appendNumbered(out, kBodyFormat, 1, look::kGirls);
    for (int f = 1; f <= kFamilies; ++f) {
        const Family& family = kFamily[f];
        look::appendPanelItems(out, family.itemFormat, 1, kItemsPerFamily);
        // A choice shows item k - 1 (item 1 the girl's own picture where the family has one).
        if (family.ownFormat) appendNumbered(out, family.ownFormat, 1, look::kGirls);
        appendNumbered(out, family.layerFormat, family.ownFormat ? 1 : 0, kItemsPerFamily - 1);
        // At creation some families show the picture numbered by the stored selection itself.
        if (family.start == StartPicture::Same)
            appendNumbered(out, family.layerFormat, kItemsPerFamily, kItemsPerFamily);
    }
}

// What the level shows as it is made: the chosen girl in her stored look, the tools and panels.
void appendMakeupShownNames(std::vector<std::string>& out) {
    for (const char* name : {kBackground, kDownPanel, kNextButton, kMenuButton, kBarArrow, kSidePanel, kPanelArrow,
                             kChoiceSparkle, kSuccess, kEyeWhite, kEyeliner, look::kHintHand, look::kCameraButton,
                             "particle.plist"})  // the sparkle that circles a chosen tool
        out.emplace_back(name);
    appendNumbered(out, kToolFormat, 1, kFamilies);
    appendNumbered(out, kExtraToolFormat, 1, kExtraTools);
    appendNumbered(out, kBodyFormat, whichCharecter, whichCharecter);
    for (int f = 1; f <= kFamilies; ++f) {
        for (int k = 1; k <= kItemsPerFamily; ++k) out.push_back(look::panelItem(kFamily[f].itemFormat, k, whichCharecter));
        out.push_back(startPicture(f, *kFamily[f].selection, whichCharecter));
    }
}
