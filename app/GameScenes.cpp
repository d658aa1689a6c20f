/*
 * Ties the screens to the core at launch: one call hands over a factory for each screen, a lookup
 * from factory to picture names, and the limits on decoded pictures. The lookup serves decoding
 * ahead of a scene change, so it covers what a screen first shows. A separate chain of append
 * calls gathers the names that the launch check walks.
 */
#include "app/GameScenes.hpp"

#include "app/PictureSizes.hpp"
#include "common/CommonLook.hpp"
#include "core/AssetNames.hpp"
#include "core/GameConfig.hpp"
#include "core/SceneFactories.hpp"
#include "engine/PngCheck.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/front/Charecter_Selection.hpp"
#include "scenes/front/GrownUps.hpp"
#include "scenes/front/Level_screen.hpp"
#include "scenes/front/Main_screen.hpp"
#include "scenes/front/SplashScene.hpp"
#include "scenes/gallery/Gallery.hpp"
#include "scenes/makeup/MakeupView.hpp"
#include "scenes/spa/SpaView.hpp"

namespace {
// What a screen shows as it is made, which the worker decodes during the wait before a change.
struct SceneAssets {
    SceneFactory factory;
    void (*append)(std::vector<std::string>&);
};
// A new screen needs a row here besides its factory in installGameScenes, or the lookup names no
// pictures for it.
constexpr SceneAssets kSceneAssets[] = {
    {makeSplashScene, appendSplashShownNames},
    {makeMainMenuScene, appendMenuShownNames},
    {makeCharacterChoiceScene, appendCharacterChoiceShownNames},
    {makeLevelChoiceScene, appendLevelChoiceShownNames},
    {makeSpaScene, appendSpaShownNames},
    {makeMakeupScene, appendMakeupShownNames},
    {makeDressupScene, appendDressupShownNames},
    {makeGrownUpsScene, appendGrownUpsShownNames},
    {makeGalleryScene, appendGalleryAssetNames},
};

// Matches by function address: the key is the make function of the table, not the createScene
// installed behind it. An unlisted factory gives an empty list.
std::vector<std::string> screenAssetNames(SceneFactory factory) {
    std::vector<std::string> names;
    for (const SceneAssets& s : kSceneAssets)
        if (s.factory == factory) s.append(names);
    return names;
}
}  // namespace

void installGameScenes() {
    SceneFactories f;
    f.splash = SplashScene::createScene;
    f.mainMenu = Main_screen::createScene;
    f.characterChoice = Charecter_Selection::createScene;
    f.levelChoice = Level_screen::createScene;
    f.spa = SpaView::createScene;
    f.makeup = MakeupView::createScene;
    f.dressup = Dressup::createScene;
    f.grownUps = GrownUps::createScene;
    f.gallery = Gallery::createScene;
    setSceneFactories(f);
    setSceneAssetNames(screenAssetNames);
    installPictureBudget();
}

void installPictureBudget() {
    engine::PictureBudget budget;
    for (int i = 0; i < kPictureSizeCount; ++i)
        budget.expected[kPictureSizes[i].name] = engine::PngInfo{kPictureSizes[i].width, kPictureSizes[i].height};
    // Nothing the game shows is bigger than twice the design area on a side.
    budget.unlistedSide = kUnlistedPictureSide;
    // At four bytes a pixel a 2048 x 2048 picture takes 16 MiB, so twelve of them fill this.
    budget.perScene = kSceneDecodeBudget;
    engine::setPictureBudget(std::move(budget));
}

void appendIconAssetNames(std::vector<std::string>& out) {
    // The size is both ends of the number range, so each gives one name: 48 gives "Icon_48.png".
    for (int size : look::kIconSizes) appendNumbered(out, look::kIconFormat, size, size);
}

void appendGameAssetNames(std::vector<std::string>& out) {
    // Left out when the window takes no icons, so the launch check does not report them missing.
    if (gameConfig().windowIcons) appendIconAssetNames(out);
    appendCommonAssetNames(out);
    appendFrontAssetNames(out);
    appendSpaAssetNames(out);
    appendMakeupAssetNames(out);
    appendDressupAssetNames(out);
    appendGalleryAssetNames(out);
}
