// The next screen by its factory: how one screen hands over to another without knowing it.
#pragma once
#include "engine/Node.hpp"

engine::Scene* makeSplashScene();
engine::Scene* makeMainMenuScene();
engine::Scene* makeCharacterChoiceScene();
engine::Scene* makeLevelChoiceScene();
engine::Scene* makeSpaScene();
engine::Scene* makeMakeupScene();
engine::Scene* makeDressupScene();
