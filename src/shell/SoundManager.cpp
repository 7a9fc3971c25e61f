// SoundManager.cpp: playback by id, the per-frame clean-up of ended sounds, the switches and
// their save entry.
#include "shell/SoundManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/services/Debug.h"
#include "shell/SaveManager.h"

namespace Orlune {
namespace {

// Plays sounds by id, each on an object created for it, and tracks them in two lists: one-shots,
// which Update destroys once they stop playing, and loops, which stay until stopped. Play ignores
// a sound whose type is switched off, so switching a type on again restarts only the loops marked
// for start. The two switches are loaded in Awake, ahead of the first Play in Start, and go to the
// save manager under the same keys they are read from.
constexpr const char* kMusicKey = "is_music_on";
constexpr const char* kEffectsKey = "is_sound_effects_on";

// Stops the entry's source and destroys its object (at the end of the frame).
void StopAndDestroy(PlayingSound& sound) {
    if (Platform::AudioSource* source = sound.audioSource.get()) {
        source->Stop();
        Platform::Object::Destroy(source->gameObject());
    }
}

}  // namespace

// --- Lifecycle ---

void SoundManager::Awake() {
    if (SaveManager* manager = SaveManager::Instance()) {
        // Set before LoadSave below, which reaches the manager through this Ref and returns false
        // without it, leaving both switches on.
        saveManager_ = manager;
        manager->Register(this);
    }
    playingAudioSources_.clear();
    loopingAudioSources_.clear();
    if (!LoadSave()) {
        isMusicOn_ = true;
        isSoundEffectsOn_ = true;
    }
}

void SoundManager::Start() {
    // No switch test is needed here, since Play makes it for each sound.
    for (const SoundInfo& info : soundInfos)
        if (info.playAndLoopOnStart) Play(info.id, true, 0);
}

void SoundManager::Update() {
    // The index moves on only past a kept entry. If entry 0 has ended and entry 1 plays, erasing 0
    // shifts the playing one into its place, and the next pass checks index 0 again.
    for (size_t i = 0; i < playingAudioSources_.size();) {
        Platform::AudioSource* source = playingAudioSources_[i].audioSource.get();
        if (source && source->isPlaying()) {
            ++i;
            continue;
        }
        if (source) Platform::Object::Destroy(source->gameObject());
        playingAudioSources_.erase(playingAudioSources_.begin() + static_cast<long>(i));
    }
    // A looping source is only ever stopped by us; one whose object was destroyed from outside
    // is simply forgotten.
    std::erase_if(loopingAudioSources_, [](const PlayingSound& s) { return !s.audioSource; });
}

void SoundManager::OnDestroy() {
    // The save manager takes our last document now, in case it outlives us in the unload.
    if (SaveManager* manager = saveManager_.get()) manager->Unregister(this);
}

// --- Playing ---

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
    const SoundInfo* info = GetSoundInfo(id);
    if (!info) {
        Platform::Debug::LogError("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    if (!SwitchOf(info->type)) return;
    Platform::AudioSource* source = CreateAudioSource(id);
    source->set_clip(info->audioClip);
    source->set_loop(loop);
    source->set_time(0);
    source->set_volume(info->clipVolume);
    if (playDelay > 0) {
        source->PlayDelayed(playDelay);
    } else {
        source->Play();
    }
    (loop ? loopingAudioSources_ : playingAudioSources_).push_back({*info, source});
}

void SoundManager::Stop(const std::string& id) {
    StopAllSounds(id, playingAudioSources_);
    StopAllSounds(id, loopingAudioSources_);
}

void SoundManager::Stop(SoundType type) {
    StopAllSounds(type, playingAudioSources_);
    StopAllSounds(type, loopingAudioSources_);
}

void SoundManager::PlayAtStart(SoundType type) {
    for (const SoundInfo& info : soundInfos)
        if (info.type == type && info.playAndLoopOnStart) Play(info.id, true, 0);
}

void SoundManager::StopAllSounds(const std::string& id, std::vector<PlayingSound>& playingSounds) {
    // The predicate also does the stopping: erase_if calls it once per entry, so each match is
    // stopped once and then leaves the list.
    std::erase_if(playingSounds, [&](PlayingSound& s) {
        if (s.soundInfo.id != id) return false;
        StopAndDestroy(s);
        return true;
    });
}

void SoundManager::StopAllSounds(SoundType type, std::vector<PlayingSound>& playingSounds) {
    std::erase_if(playingSounds, [&](PlayingSound& s) {
        if (s.soundInfo.type != type) return false;
        StopAndDestroy(s);
        return true;
    });
}

// The first match wins when ids repeat. The pointer leads into soundInfos, so it holds only while
// that list is unchanged.
const SoundInfo* SoundManager::GetSoundInfo(const std::string& id) const {
    auto it = std::find_if(soundInfos.begin(), soundInfos.end(),
                           [&](const SoundInfo& s) { return s.id == id; });
    return it == soundInfos.end() ? nullptr : &*it;
}

Platform::AudioSource* SoundManager::CreateAudioSource(const std::string& id) {
    Platform::GameObject* go = Platform::GameObject::Create("sound_" + id, gameObject());
    auto* source = go->AddComponent<Platform::AudioSource>();
    // Keeps playback from starting before Play has set the clip, loop flag and volume.
    source->set_playOnAwake(false);
    return source;
}

// --- Switches ---

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    // A reference to the stored switch, so the assignment below changes the setting itself.
    bool& on = SwitchOf(type);
    // Without this return, switching on a type that is already on would start its loops a second
    // time.
    if (on == isOn) return;
    // Set before PlayAtStart, because Play reads this switch and would refuse every sound while it
    // is still off.
    on = isOn;
    if (isOn) {
        PlayAtStart(type);
    } else {
        Stop(type);
    }
    // Written now: the player's choice survives a crash before the next pause.
    if (SaveManager* manager = saveManager_.get()) manager->Save();
}

// --- Save ---

SaveMap SoundManager::Save() {
    SaveMap m;
    m.Add(kMusicKey, isMusicOn_);
    m.Add(kEffectsKey, isSoundEffectsOn_);
    return m;
}

bool SoundManager::LoadSave() {
    SaveManager* manager = saveManager_.get();
    if (!manager) return false;
    std::optional<JsonValue> stored = manager->LoadSave(this);
    // False tells Awake to apply the defaults; neither switch has been touched at this point.
    if (!stored) return false;
    isMusicOn_ = (*stored)[kMusicKey].AsBool();
    isSoundEffectsOn_ = (*stored)[kEffectsKey].AsBool();
    return true;
}

}  // namespace Orlune
