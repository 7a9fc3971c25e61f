// GameSounds.cpp: the authored sound catalogue and its connections.
#include "game/scenes/GameSounds.h"

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "shell/ButtonSound.h"
#include "shell/SoundManager.h"

namespace Wordwheel::Scenes {
namespace {

struct Entry {
    const char* id;
    const char* file;  // under content/sounds, without extension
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

}  // namespace

Orlune::SoundManager* BuildSoundManager(Platform::Scene scene) {
    auto* manager = Platform::GameObject::CreateInScene("SoundManager", scene)
                        ->AddComponent<Orlune::SoundManager>();
    for (const Entry& e : kCatalogue) {
        // A clip that cannot be loaded is logged by Resources; its id then plays silence.
        auto clip =
            Platform::Resources::Load<Platform::AudioClip>(std::string(kSoundFolder) + e.file);
        manager->soundInfos.push_back({e.id, std::move(clip), e.type, e.loopAtStart, e.volume});
    }
    return manager;
}

void AddClickSound(Platform::Button* button) {
    if (!button) return;
    button->gameObject()->AddComponent<Orlune::ButtonSound>()->soundId = kButtonClickSoundId;
}

std::function<void(const std::string&)> PlayThrough(Orlune::SoundManager* manager) {
    const Platform::Ref<Orlune::SoundManager> ref(manager);
    return [ref](const std::string& id) {
        if (ref) ref->Play(id);
    };
}

}  // namespace Wordwheel::Scenes
