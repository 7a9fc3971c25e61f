// AudioToggle.cpp: what each kind of switch reads and changes.
#include "framework/audio/AudioToggle.h"

#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/Vibration.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"

namespace Kelda::Audio {
namespace {

// Connects a switch with the audio state in both directions: enabling the object reads the state
// into the control, and a change on the control is written back and saved. Effects, music and
// voice go through the group index found here, while -1 marks the kinds that have no group and are
// handled separately or ignored.
int GroupOf(AudioToggle::Toggles type) {
    switch (type) {
        case AudioToggle::Toggles::FX:
            return AudioGroupSettings::FX;
        case AudioToggle::Toggles::Music:
            return AudioGroupSettings::MUSIC;
        case AudioToggle::Toggles::Voice:
            return AudioGroupSettings::VOICE;
        default:
            return -1;
    }
}

}  // namespace

void AudioToggle::Awake() {
    if (ToggleType == Toggles::MusicDeprecated ||
        (ToggleType == Toggles::Vibro &&
         !Vibration::IsAllowPlatform(Platform::Application::platform())))
        gameObject()->SetActive(false);
}

void AudioToggle::OnEnable() {
    SetValues();
}

void AudioToggle::SetValues() {
    // Lowered while the control is set, so a change reported by SetToggle is not taken for the
    // player's and saved.
    active_ = false;
    bool state = false;
    if (ToggleType == Toggles::Sounds) {
        // Master sound counts as muted only at a volume of exactly 0.
        state = AudioControllerBase::GetVolume() == 0.0f;
    } else if (ToggleType == Toggles::Vibro) {
        state = !Vibration::IsEnabled();
    } else if (int g = GroupOf(ToggleType); g >= 0) {
        AudioStreamContainer* group = AudioControllerBase::GetGroup(g);
        // A group that does not exist shows as not muted.
        state = group && group->IsMuted();
    }
    SetToggle(state);
    active_ = true;
}

void AudioToggle::OnValueChanged(bool on) {
    if (!active_) return;
    if (ToggleType == Toggles::Sounds) {
        AudioControllerBase::Mute(on, true);
    } else if (ToggleType == Toggles::Vibro) {
        // Inverted, because the switch is on when vibration is off.
        Vibration::SetEnabled(!on, true);
    } else if (int g = GroupOf(ToggleType); g >= 0) {
        // Saved: a player who switched music off finds it off at the next start.
        if (AudioStreamContainer* group = AudioControllerBase::GetGroup(g)) group->Mute(on, true);
    }
}

}  // namespace Kelda::Audio
