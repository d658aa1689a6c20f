// The next screen by its factory: how one screen hands over to another without knowing it. The
// screens name these; the game's composition, above them, hands in the factories at launch.
#pragma once
#include <string>
#include <vector>

#include "engine/Node.hpp"

engine::Scene* makeSplashScene();
engine::Scene* makeMainMenuScene();
engine::Scene* makeCharacterChoiceScene();
engine::Scene* makeLevelChoiceScene();
engine::Scene* makeSpaScene();
engine::Scene* makeMakeupScene();
engine::Scene* makeDressupScene();
engine::Scene* makeGrownUpsScene();
engine::Scene* makeGalleryScene();

// One factory per screen of the game.
struct SceneFactories {
    engine::Scene* (*splash)() = nullptr;
    engine::Scene* (*mainMenu)() = nullptr;
    engine::Scene* (*characterChoice)() = nullptr;
    engine::Scene* (*levelChoice)() = nullptr;
    engine::Scene* (*spa)() = nullptr;
    engine::Scene* (*makeup)() = nullptr;
    engine::Scene* (*dressup)() = nullptr;
    engine::Scene* (*grownUps)() = nullptr;
    engine::Scene* (*gallery)() = nullptr;
};

// Sets the factories the functions above call. Until a factory is set, its function logs a line and
// gives an empty scene.
void setSceneFactories(const SceneFactories& factories);

using SceneFactory = engine::Scene* (*)();
// The files the screen a factory above makes can ask for (its folder's list and the shared
// helpers'), as the game's composition hands them in; empty until then.
std::vector<std::string> sceneAssetNames(SceneFactory factory);
using SceneAssetNames = std::vector<std::string> (*)(SceneFactory factory);
void setSceneAssetNames(SceneAssetNames names);
// Starts decoding that screen's pictures ahead, on the engine's worker, so that the scene change
// to it, when it comes, only uploads them. Screens call it where they schedule a change. The host
// hears of it first (see setSceneComing).
void prefetchScene(SceneFactory factory);
// Called by prefetchScene with the files the coming screen shows, before anything is decoded: a
// host whose files are still on their way (a web page) holds the game until they are in.
using SceneComing = void (*)(const std::vector<std::string>& files);
void setSceneComing(SceneComing coming);
