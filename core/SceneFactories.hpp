// The next screen by its factory: how one screen hands over to another without knowing it. The
// screens name these; the game's composition, above them, hands in the factories at launch.
#pragma once
#include "engine/Node.hpp"

engine::Scene* makeSplashScene();
engine::Scene* makeMainMenuScene();
engine::Scene* makeCharacterChoiceScene();
engine::Scene* makeLevelChoiceScene();
engine::Scene* makeSpaScene();
engine::Scene* makeMakeupScene();
engine::Scene* makeDressupScene();

// One factory per screen of the game.
struct SceneFactories {
    engine::Scene* (*splash)() = nullptr;
    engine::Scene* (*mainMenu)() = nullptr;
    engine::Scene* (*characterChoice)() = nullptr;
    engine::Scene* (*levelChoice)() = nullptr;
    engine::Scene* (*spa)() = nullptr;
    engine::Scene* (*makeup)() = nullptr;
    engine::Scene* (*dressup)() = nullptr;
};

// Sets the factories the functions above call. Until a factory is set, its function logs a line and
// gives an empty scene.
void setSceneFactories(const SceneFactories& factories);
