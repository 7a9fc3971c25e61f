// BackKey.cpp: the Escape key's presses, to the screen manager.
#include "game/scenes/BackKey.h"

#include "platform/input/Input.h"
#include "shell/ScreenManager.h"

namespace Wordwheel::Scenes {

void EscapeKeyToScreens::Update() {
    if (!Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) return;
    if (Orlune::ScreenManager* manager = screens.get()) manager->HandleBackKey();
}

}  // namespace Wordwheel::Scenes
