// BackKey.h: the one place the device back key (Escape on a desktop) reaches the game: each
// press is handed once to the screen manager, which closes the top popup, goes back a screen,
// or asks to quit on the home screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Orlune {
class ScreenManager;
}

namespace Wordwheel::Scenes {

class EscapeKeyToScreens : public Platform::Behaviour {
public:
    Platform::Ref<Orlune::ScreenManager> screens;

    void Update() override;
};

}  // namespace Wordwheel::Scenes
