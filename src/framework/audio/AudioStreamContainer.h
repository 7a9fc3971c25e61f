// AudioStreamContainer.h: one audio group (effects, voice, music, ...): its pool of streams on a
// persistent object, its stored volume and mute, the solo rule and the group fade.
//
// The group owns its pooled streams (never removed) and, while they play, the streams on
// callers' sources. Stored preferences: "keldagroupvolume" + name (float, default 1) and
// "keldagroupmuted" + name (int, 1 = muted); a saving change asks the next-frame service to save
// the store. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/AudioStream.h"
#include "framework/core/AudioGroupSettings.h"
#include "framework/core/SafeEvent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace Kelda::Audio {

// Outside players add to `counter` the number of matching sounds they play or stop; the name is
// empty when the question is about any sound.
using CounterCallback = std::function<void(const std::string& name, int& counter)>;

class AudioStreamContainer {
public:
    static constexpr const char* kVolumeKey = "keldagroupvolume";
    static constexpr const char* kMutedKey = "keldagroupmuted";

    AudioStreamContainer(std::string name, AudioGroupSettings settings);

    int StopSound(const std::string& snd_name, float fade_duration);
    void StopSounds(float fade_duration);
    void Release() { StopSounds(0); }
    bool IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence);
    bool IsSoundPlayingAny();
    PlayingSound GetPlaying(const std::string& snd_name);
    std::vector<PlayingSound> GetAllPlaying();
    std::shared_ptr<AudioStream> GetEmpty();
    void OnPrepareNewSound();
    void BindStream(std::shared_ptr<AudioStream> stream);
    void UnbindStream(const AudioStream* stream);
    void Mute(bool param, bool save_prefs);
    bool IsMusicLike() const { return group_settings.isMusicLike; }
    bool IsMuted() const { return mute; }
    float Volume() const { return volume; }
    void SetVolume(float v, bool save_prefs);
    void SetVolume(float v, float duration, bool save_prefs);
    float VolumeMultiplierForStreams() const { return volume * group_settings.volume_multiplier; }
    bool Solo() const { return solo_playing; }
    void SetSolo(bool solo) { solo_playing = solo; }
    bool HandleTimeScale() const { return handle_time_scale; }
    void SetHandleTimeScale(bool handle);

    // Listeners; an exception of one is logged with "Audio group " + name.
    void AddSoundPlayingRequest(CounterCallback listener);
    void AddStopSound(CounterCallback listener);
    void AddGroupVolumeChanged(std::function<void(float)> listener);

    const std::vector<std::shared_ptr<AudioStream>>& elements() const { return elements_; }
    Platform::GameObject* src_parent_object() const { return src_parent.get(); }

    std::string stream_type_name;
    AudioGroupSettings group_settings;
    Platform::Ref<Platform::GameObject> src_parent;
    float volume = 1;
    bool handle_time_scale = false;
    bool mute = false;
    bool solo_playing = false;
    Platform::Coroutine fadeVolumeAction;
    SafeEvent<void(bool)> OnGroupMuted;

private:
    void RaiseCounter(std::vector<CounterCallback>& listeners, const std::string& name,
                      int& counter);
    void RaiseVolumeChanged(float effective);
    void ApplyVolumeToStreams();
    Platform::Routine GroupFade(float target, float step);

    std::vector<std::shared_ptr<AudioStream>> elements_;
    std::vector<CounterCallback> onSoundPlayingRequest_;
    std::vector<CounterCallback> onStopSound_;
    std::vector<std::function<void(float)>> onGroupVolumeChanged_;
};

}  // namespace Kelda::Audio
