/*
 * Creates each screen through a plain function and uses that function's address as the key to the
 * screen's assets. A caller about to change scene passes the factory to prefetchScene, which looks
 * up the file names and gives them to the engine's textures to load ahead. The lookup only
 * compares the factory and does not call it, so no scene is made by prefetching.
 */
#include "app/SceneFactories.hpp"

#include "app/AssetNames.hpp"
#include "engine/Director.hpp"
#include "scenes/dressup/Dressup.hpp"
#include "scenes/front/Charecter_Selection.hpp"
#include "scenes/front/Level_screen.hpp"
#include "scenes/front/Main_screen.hpp"
#include "scenes/front/SplashScene.hpp"
#include "scenes/makeup/MakeupView.hpp"
#include "scenes/spa/SpaView.hpp"

engine::Scene* makeSplashScene() { return SplashScene::createScene(); }
engine::Scene* makeMainMenuScene() { return Main_screen::createScene(); }
engine::Scene* makeCharacterChoiceScene() { return Charecter_Selection::createScene(); }
engine::Scene* makeLevelChoiceScene() { return Level_screen::createScene(); }
engine::Scene* makeSpaScene() { return SpaView::createScene(); }
engine::Scene* makeMakeupScene() { return MakeupView::createScene(); }
engine::Scene* makeDressupScene() { return Dressup::createScene(); }

namespace {
// Which folder's list names a screen's files.
struct SceneAssets {
    SceneFactory factory;
    void (*append)(std::vector<std::string>&);
};
constexpr SceneAssets kSceneAssets[] = {
    {makeSplashScene, appendFrontAssetNames},
    {makeMainMenuScene, appendFrontAssetNames},
    {makeCharacterChoiceScene, appendFrontAssetNames},
    {makeLevelChoiceScene, appendFrontAssetNames},
    {makeSpaScene, appendSpaAssetNames},
    {makeMakeupScene, appendMakeupAssetNames},
    {makeDressupScene, appendDressupAssetNames},
};
}  // namespace

// Names come from the matching row's folder list, then the common list. An unlisted factory, such
// as a createScene passed directly, gives an empty result.
std::vector<std::string> sceneAssetNames(SceneFactory factory) {
    std::vector<std::string> names;
    for (const SceneAssets& s : kSceneAssets)
        if (s.factory == factory) {
            s.append(names);
            appendCommonAssetNames(names);
        }
    return names;
}

void prefetchScene(SceneFactory factory) { engine::Director::instance().textures().prefetch(sceneAssetNames(factory)); }
