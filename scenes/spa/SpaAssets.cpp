/*
 * Lists the pictures, particle files and sounds of the spa level by walking the level's own
 * tables. One function appends the full list; the other builds that list, works out the face
 * pictures of the girls not chosen and appends the rest in the same order. Both add to out without
 * clearing it.
 */
#include <algorithm>

#include "common/HintLook.hpp"
#include "core/AssetNames.hpp"
#include "core/GameState.hpp"
#include "scenes/spa/SpaData.hpp"

using namespace spa;

// The spa level: its furniture, the girl's face in layers, the blemishes, the tools and effects.
void appendSpaAssetNames(std::vector<std::string>& out) {
    for (const char* n :
         {kBackgroundPicture, kNextPicture,   kMenuPicture,   kDownPanelPicture, kArrowPicture,  kPluckerClosedPicture,
          kEyePadPicture,     kPimplePicture, kBubblePicture, kDropPicture,      kBrushPicture,  kHitBoxPicture,
          kDoneSparkleFile,   kSuccessFile,   kShineFile,     kShowerFile,       kSteamFile,     kOrbitFile,
          kClickSound,        kDoneSound,     kSnipSound,     kShampooRub.file,  kTowelRub.file, kMaskRub.file})
        out.emplace_back(n);
    // Silent tools have a null loopSound. Names are not made unique: the five sounding rows give
    // three different files, so out can hold repeats.
    for (const ToolRow& row : kTools)
        if (row.loopSound) out.emplace_back(row.loopSound);
    for (const FacePart& part : {kEyeWhite, kEyeball, kBody, kDarkCircleLeft, kDarkCircleRight, kPatchLeft, kPatchRight,
                                 kClosedEyes, kHair, kDirt, kMask}) {
        if (part.perCharacter)
            appendNumbered(out, part.picture, 1, look::kGirls);
        else
            out.emplace_back(part.picture);
    }
    appendNumbered(out, kSlotPicture, 1, kSlotCount);
    appendNumbered(out, kMoveToolPicture, 1, kToolCount);
    appendNumbered(out, kBrowLeftPicture, 1, kBrowHairs);
    appendNumbered(out, kBrowRightPicture, 1, kBrowHairs);
    out.emplace_back(look::kHintHand);  // the pointing hand of the hint
}

// The same, with the face only of the girl who was chosen.
void appendSpaShownNames(std::vector<std::string>& out) {
    std::vector<std::string> all;
    appendSpaAssetNames(all);
    std::vector<std::string> others;
    // These parts must match the list above; a per-character part missing here would keep its
    // pictures for all girls. With girl 2 chosen, others gets every number but 2.
    for (const FacePart& part : {kEyeWhite, kEyeball, kBody, kDarkCircleLeft, kDarkCircleRight, kPatchLeft, kPatchRight,
                                 kClosedEyes, kHair, kDirt, kMask})
        if (part.perCharacter)
            for (int girl = 1; girl <= look::kGirls; ++girl)
                if (girl != whichCharecter) appendNumbered(others, part.picture, girl, girl);
    // The search comes before the move, which empties the name.
    for (std::string& name : all)
        if (std::find(others.begin(), others.end(), name) == others.end()) out.push_back(std::move(name));
}
