// ButtonSound.h: gives the button on the same object a click sound, played by id through the
// sound manager; without a sound manager in the scene the click is silent.
//
// Connecting it: add it next to the Button and set soundId (the game uses "button-click").
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Button;
}

namespace Orlune {

class ButtonSound : public Platform::Behaviour {
public:
    std::string soundId;  // set in the scene

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Ref<Platform::Button> button_;
    int listener_ = 0;
};

}  // namespace Orlune
