/*
 * Forwards each request for a screen to what the composition handed in: a table of factories, a
 * lookup for asset lists and a callback for the host. The make functions share one helper, which
 * covers a factory that is not set. The setters replace what was there, so they have to run before
 * the first screen is asked for.
 */
#include "core/SceneFactories.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"

namespace {

SceneFactories factories;
SceneAssetNames assetNames = nullptr;
SceneComing sceneComing = nullptr;

engine::Scene* make(engine::Scene* (*factory)(), const char* screen) {
    if (factory) return factory();
    engine::log("pomelune: no factory for the %s screen; showing an empty one", screen);
    return engine::Scene::create();
}

}  // namespace

void setSceneFactories(const SceneFactories& f) { factories = f; }

engine::Scene* makeSplashScene() { return make(factories.splash, "splash"); }
engine::Scene* makeMainMenuScene() { return make(factories.mainMenu, "main menu"); }
engine::Scene* makeCharacterChoiceScene() { return make(factories.characterChoice, "character choice"); }
engine::Scene* makeLevelChoiceScene() { return make(factories.levelChoice, "level choice"); }
engine::Scene* makeSpaScene() { return make(factories.spa, "spa"); }
engine::Scene* makeMakeupScene() { return make(factories.makeup, "make-up"); }
engine::Scene* makeDressupScene() { return make(factories.dressup, "dress-up"); }
engine::Scene* makeGrownUpsScene() { return make(factories.grownUps, "grown-ups' corner"); }
engine::Scene* makeGalleryScene() { return make(factories.gallery, "photo wall"); }

void setSceneAssetNames(SceneAssetNames names) { assetNames = names; }

// The factory is only the argument of the lookup here. With no lookup set the list is empty, and
// prefetchScene passes that empty list on.
std::vector<std::string> sceneAssetNames(SceneFactory factory) {
    return assetNames ? assetNames(factory) : std::vector<std::string>();
}

void setSceneComing(SceneComing coming) { sceneComing = coming; }

void prefetchScene(SceneFactory factory) {
    std::vector<std::string> files = sceneAssetNames(factory);
    if (sceneComing) sceneComing(files);
    engine::Director::instance().textures().prefetch(files);
}
