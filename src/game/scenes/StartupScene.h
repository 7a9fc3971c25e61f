// StartupScene.h: the start-up scene "InitScene" (the build's first scene): the game's name on
// its background with the loading indicators (a filling ring, the percent, a bar), shown while
// the framework starts and until the transition to "Main_Grid" darkens the screen.
//
// Connection (main()):
//   RegisterStartupScene()   before RegisterGameScene(), so "InitScene" is build index 0
//   RegisterStartupMethods() before Kelda::KeldaStartup::Run(): the scene loader's start-up,
//                            which switches from "InitScene" to the first scene once it loaded;
//                            the text table as a loadable of that first transition; and the
//                            framework panels' texts read from the localization manager
// The game scene name is the scene loader's fallback when the settings name a missing scene.
#pragma once

#include "platform/core/Scene.h"

namespace Wordwheel::Scenes {

inline constexpr const char* kStartupSceneName = "InitScene";

void RegisterStartupScene();
void BuildStartupScene(Platform::Scene scene);
void RegisterStartupMethods();

}  // namespace Wordwheel::Scenes
