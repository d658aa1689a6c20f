#include "core/SceneFactories.hpp"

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
