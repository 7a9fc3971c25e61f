// ButtonClickSound.h: the framework's click for a button: the settings' click_btn_sound played
// through the audio engine (through the listener's pause), then a 20 ms buzz.
//
// Connecting it: add it next to the Button; Play() makes the same click from code.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Button;
}

namespace Kelda::Audio {

class ButtonClickSound : public Platform::Behaviour {
public:
    static void Play();

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Ref<Platform::Button> button_;
    int listener_ = 0;
};

}  // namespace Kelda::Audio
