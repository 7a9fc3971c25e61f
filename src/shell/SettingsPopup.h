// SettingsPopup.h: the settings panel: the music and sound-effect switches and the links to the
// privacy policy and the terms of use (OpenLinkButtons inside the panel).
//
// The switches show the sound settings when the popup starts and only then listen, so the
// initial state writes nothing. Connections the composition makes (src/game/scenes):
//   isMusicOn, isSoundEffectsOn       the sound settings read at start (unset: on)
//   OnMusicSwitched, OnSoundSwitched  a player's change of a switch, to the sound settings
// Language choice joins the panel with localization.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/UIEvent.h"
#include "shell/Popup.h"

namespace Orlune {

class ImageToogle;

class SettingsPopup : public Popup {
public:
    Platform::Ref<ImageToogle> musicToggle;
    Platform::Ref<ImageToogle> soundToggle;
    std::string privacyPolicyUrl;  // kept for the scene; the links carry their own addresses

    std::function<bool()> isMusicOn;
    std::function<bool()> isSoundEffectsOn;
    Platform::UIEvent<bool> OnMusicSwitched;
    Platform::UIEvent<bool> OnSoundSwitched;

    void Start() override;
};

}  // namespace Orlune
