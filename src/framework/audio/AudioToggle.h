// AudioToggle.h: a settings switch over the audio engine: master sound, effects, music, voice
// or vibration. A switch that is on means that sound is muted (or vibration is off).
//
// Every switch saves its change, so the player's choice survives a restart: the master switch
// writes "KeldaMainVolume", the group switches "keldagroupmuted" + group, the vibration switch
// "vibroEnabled". A vibration switch hides itself where the platform cannot vibrate.
//
// Connecting it: add it to the switch's object, set ToggleType, set showState to draw the state
// on the control, and call UserChanged(on) from the control's change event.
#pragma once

#include <cstdint>

#include "framework/core/ToggleButton.h"

namespace Kelda::Audio {

class AudioToggle : public ToggleButton {
public:
    enum class Toggles : int32_t {
        MusicDeprecated = 0,
        Sounds = 1,
        Vibro = 2,
        FX = 3,
        Music = 4,
        Voice = 5,
    };

    Toggles ToggleType = Toggles::Sounds;

    void Awake() override;
    void OnEnable() override;

    // Reads the current state into the switch without reacting to it.
    void SetValues();

protected:
    void OnValueChanged(bool on) override;

private:
    bool active_ = false;
};

}  // namespace Kelda::Audio
