// ButtonSound.cpp: binding the button's click to the sound manager.
#include "shell/ButtonSound.h"

#include "platform/core/GameObject.h"
#include "platform/services/Debug.h"
#include "platform/ui/Button.h"
#include "shell/SoundManager.h"

namespace Orlune {

void ButtonSound::Awake() {
    auto* button = gameObject()->GetComponent<Platform::Button>();
    if (!button) {
        Platform::Debug::LogWarning("[ButtonSound] There is no Button on " + gameObject()->name() +
                                    "; it stays silent.");
        return;
    }
    button_ = button;
    const Platform::Ref<ButtonSound> self(this);
    listener_ = button->onClick().AddListener([self] {
        if (!self) return;
        // Looked up quietly: a scene without a sound manager has silent buttons by design.
        if (!Platform::Object::FindObjectOfType<SoundManager>()) return;
        if (SoundManager* manager = SoundManager::Instance()) manager->Play(self->soundId);
    });
}

void ButtonSound::OnDestroy() {
    if (Platform::Button* button = button_.get()) button->onClick().RemoveListener(listener_);
}

}  // namespace Orlune
