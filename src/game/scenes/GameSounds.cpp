// GameSounds.cpp: the authored sound catalogue and its connections.
#include "game/scenes/GameSounds.h"

#include <array>
#include <utility>
#include <vector>

#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/ButtonClickSound.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "shell/ImageToogle.h"
#include "shell/SoundManager.h"

namespace Wordwheel::Scenes {
namespace {

struct Entry {
    const char* id;
    const char* clip;  // the clip's name: its file in content/sounds/NonLanguage, no extension
    Orlune::SoundType type;
    bool loopAtStart;
    float volume;
};

// Volumes balance the effects against each other and keep the music under them: the letter
// tick is heard many times a word, so it is the quietest effect.
constexpr std::array<Entry, 10> kCatalogue{{
    {"letter-selected", "letter-selected", Orlune::SoundType::SoundEffect, false, 0.5f},
    {"word-correct", "word-correct", Orlune::SoundType::SoundEffect, false, 0.8f},
    {"word-already-found", "word-already-found", Orlune::SoundType::SoundEffect, false, 0.7f},
    {"word-extra", "word-extra", Orlune::SoundType::SoundEffect, false, 0.75f},
    {"word-invalid", "word-invalid", Orlune::SoundType::SoundEffect, false, 0.6f},
    {"hint-used", "hint-used", Orlune::SoundType::SoundEffect, false, 0.8f},
    {"coins-awarded", "coins-awarded", Orlune::SoundType::SoundEffect, false, 0.55f},
    {"win", "win", Orlune::SoundType::SoundEffect, false, 0.85f},
    {kButtonClickSoundId, "button-click", Orlune::SoundType::SoundEffect, false, 0.6f},
    {kMusicSoundId, "music-loop", Orlune::SoundType::Music, true, 0.35f},
}};

// Keeps the sound manager's two switches equal to the mute of groups FX and MUSIC.
class GroupSwitchesToSoundManager : public Platform::Behaviour {
public:
    // After the manager's own Start, so a music loop it started is stopped here when the
    // stored choice says muted.
    void Start() override {
        auto* manager = gameObject()->GetComponent<Orlune::SoundManager>();
        if (!manager) return;
        manager_ = manager;
        Join(Kelda::Audio::AudioGroupSettings::FX, Orlune::SoundType::SoundEffect);
        Join(Kelda::Audio::AudioGroupSettings::MUSIC, Orlune::SoundType::Music);
    }
    void OnDestroy() override {
        for (auto& [group, listener] : joined_)
            if (Kelda::Audio::AudioStreamContainer* g =
                    Kelda::Audio::AudioControllerBase::GetGroup(group))
                g->OnGroupMuted -= listener;
    }

private:
    void Join(int group, Orlune::SoundType type) {
        Kelda::Audio::AudioStreamContainer* g = Kelda::Audio::AudioControllerBase::GetGroup(group);
        if (!g) return;
        Orlune::SoundManager* manager = manager_.get();
        // A player who switched a sound off before the groups stored it keeps that choice.
        const bool managerOn =
            type == Orlune::SoundType::Music ? manager->IsMusicOn() : manager->IsSoundEffectsOn();
        if (!Platform::PlayerPrefs::HasKey(Kelda::Audio::AudioStreamContainer::kMutedKey +
                                           g->stream_type_name) &&
            !managerOn)
            g->Mute(true, true);
        manager->SetSoundTypeOnOff(type, !g->IsMuted());
        const Platform::Ref<Orlune::SoundManager> ref(manager);
        Kelda::SafeEvent<void(bool)>::Listener listener(
            this, static_cast<uintptr_t>(group) + 1, [ref, type](bool muted) {
                if (ref) ref->SetSoundTypeOnOff(type, !muted);
            });
        g->OnGroupMuted += listener;
        joined_.emplace_back(group, listener);
    }

    Platform::Ref<Orlune::SoundManager> manager_;
    std::vector<std::pair<int, Kelda::SafeEvent<void(bool)>::Listener>> joined_;
};

}  // namespace

Orlune::SoundManager* BuildSoundManager(Platform::Scene scene) {
    auto* manager = Platform::GameObject::CreateInScene("SoundManager", scene)
                        ->AddComponent<Orlune::SoundManager>();
    for (const Entry& e : kCatalogue) {
        // A missing clip is logged by the lookup; its id then plays silence.
        auto clip = Kelda::Localization::LocalizationManager::GetSound(e.clip);
        manager->soundInfos.push_back({e.id, std::move(clip), e.type, e.loopAtStart, e.volume});
    }
    manager->gameObject()->AddComponent<GroupSwitchesToSoundManager>();
    return manager;
}

void AddClickSound(Platform::Button* button) {
    if (!button) return;
    button->gameObject()->AddComponent<Kelda::Audio::ButtonClickSound>();
}

void AddAudioToggle(Orlune::ImageToogle* view, Kelda::Audio::AudioToggle::Toggles type) {
    if (!view) return;
    auto* toggle = view->gameObject()->AddComponent<Kelda::Audio::AudioToggle>();
    toggle->ToggleType = type;
    const Platform::Ref<Orlune::ImageToogle> viewRef(view);
    const Platform::Ref<Kelda::Audio::AudioToggle> toggleRef(toggle);
    toggle->showState = [viewRef](bool muted) {
        if (viewRef) viewRef->SetIsOn(!muted);
    };
    view->OnValueChanged.AddListener([toggleRef](bool soundOn) {
        if (toggleRef) toggleRef->UserChanged(!soundOn);
    });
    // The switch was built before its kind was set: read the state again for that kind.
    if (toggle->isActiveAndEnabled()) toggle->SetValues();
}

std::function<void(const std::string&)> PlayThrough(Orlune::SoundManager* manager) {
    const Platform::Ref<Orlune::SoundManager> ref(manager);
    return [ref](const std::string& id) {
        if (ref) ref->Play(id);
    };
}

}  // namespace Wordwheel::Scenes
