#include "common/CommonLook.hpp"
#include "common/HintLook.hpp"
#include "core/AssetNames.hpp"
#include "core/GameState.hpp"
#include "scenes/dressup/DressupData.hpp"

using namespace dressup;

// Every picture the girl can wear for every value the game can write into her selections, the
// panel's buttons, items and arrows, and the scene's own pictures, particles and sounds.
void appendDressupAssetNames(std::vector<std::string>& out) {
    for (const GirlPicture& layer : kLayers) {
        if (!layer.selection) {
            out.emplace_back(layer.picture);
            continue;
        }
        int lowest = layer.lowest;
        if (layer.ownPicture) {
            appendNumbered(out, layer.ownPicture, 1, look::kGirls);
            lowest = std::max(lowest, 2);  // selection 1 is the girl's own
        }
        appendNumbered(out, layer.picture, std::max(0, lowest + layer.offset),
                       std::max(0, layer.highest + layer.offset));
    }
    for (int c = 0; c < kCategoryCount; ++c) look::appendPanelItems(out, kCategoryLooks[c].buttonPicture, c + 1, c + 1);
    for (const Category& category : kCategories) look::appendPanelItems(out, category.itemPicture, 1, kItemCount);
    for (const char* name :
         {kSidePanelPicture, kArrowPicture, kBackground, kMenuPicture, kMenuSparklePicture, kNextPicture, kStarlight,
          kOrbitSparkle, kChoiceSparkle, kSuccess, kChoiceSound, kClickSound})
        out.emplace_back(name);
    out.emplace_back(look::kHintHand);  // the pointing hand of the hint
}

// What the level shows as it is made: the girl as she was left, the panel and its items.
void appendDressupShownNames(std::vector<std::string>& out) {
    for (const GirlPicture& layer : kLayers) out.push_back(lookFor(layer, layer.selection ? *layer.selection : 0).file);
    for (int c = 0; c < kCategoryCount; ++c) out.push_back(buttonPicture(c, whichCharecter));
    for (const Category& category : kCategories)
        for (int k = 1; k <= kItemCount; ++k) out.push_back(look::panelItem(category.itemPicture, k, whichCharecter));
    for (const char* name :
         {kSidePanelPicture, kArrowPicture, kBackground, kMenuPicture, kMenuSparklePicture, kNextPicture, kStarlight,
          kOrbitSparkle, kChoiceSparkle, kSuccess, look::kHintHand, look::kCameraButton})
        out.emplace_back(name);
}
