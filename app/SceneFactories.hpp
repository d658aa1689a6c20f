// The next screen by its factory: how one screen hands over to another without knowing it.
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

using SceneFactory = engine::Scene* (*)();
// The files the screen a factory makes can ask for (its folder's list and the shared helpers').
std::vector<std::string> sceneAssetNames(SceneFactory factory);
// Starts decoding that screen's pictures ahead, on the engine's worker, so that the scene change
// to it, when it comes, only uploads them. Screens call it where they schedule a change.
void prefetchScene(SceneFactory factory);
