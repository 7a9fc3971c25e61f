// SettingsPopup.cpp: the switches' start state and their changes.
#include "shell/SettingsPopup.h"

#include "shell/ImageToogle.h"

namespace Orlune {

// Each switch present takes its state from its reader before its listener is added, so setting
// that state raises no event; later changes are passed on only while the popup still exists.
void SettingsPopup::Start() {
    const Platform::Ref<SettingsPopup> self(this);
    if (ImageToogle* music = musicToggle.get()) {
        music->SetIsOn(isMusicOn ? isMusicOn() : true);
        music->OnValueChanged.AddListener([self](bool on) {
            if (self) self->OnMusicSwitched.Invoke(on);
        });
    }
    if (ImageToogle* sound = soundToggle.get()) {
        sound->SetIsOn(isSoundEffectsOn ? isSoundEffectsOn() : true);
        sound->OnValueChanged.AddListener([self](bool on) {
            if (self) self->OnSoundSwitched.Invoke(on);
        });
    }
}

}  // namespace Orlune
