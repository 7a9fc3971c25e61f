// ButtonClickSound.cpp: the click and its buzz.
#include "framework/audio/ButtonClickSound.h"

#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/Vibration.h"
#include "framework/core/KeldaSettings.h"
#include "platform/core/GameObject.h"
#include "platform/services/Debug.h"
#include "platform/ui/Button.h"

namespace Kelda::Audio {

// Plays the configured click with a short buzz, either on a direct call or through a listener that
// lives from Awake to OnDestroy.
void ButtonClickSound::Play() {
    AudioControllerBase::Play(KeldaSettings::Get().click_btn_sound).IgnorePause(true).Start();
    Vibration::Vibrate(20);
}

void ButtonClickSound::Awake() {
    auto* button = gameObject()->GetComponent<Platform::Button>();
    if (!button) {
        Platform::Debug::LogWarning("[ButtonClickSound] There is no Button on " +
                                    gameObject()->name() + "; it stays silent.");
        return;
    }
    button_ = button;
    // The returned id is kept because OnDestroy needs it to remove exactly this listener.
    listener_ = button->onClick().AddListener([] { Play(); });
}

void ButtonClickSound::OnDestroy() {
    // Empty when Awake found no button or the button was destroyed first; there is then nothing to
    // remove.
    if (Platform::Button* button = button_.get()) button->onClick().RemoveListener(listener_);
}

}  // namespace Kelda::Audio
