// AudioStreamContainer.cpp: a group's pool, stored settings, stopping, solo rule and fades.
#include "framework/audio/AudioStreamContainer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/audio/AudioHandler.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/RoutineRunner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"

namespace Kelda::Audio {

// Keeps one group's list of streams, finds or makes a stream for each new sound, and applies the
// group's volume, mute and stops to the streams in the list. Pooled sources are components of one
// object that outlives scene loads, while streams on callers' sources join through BindStream and
// leave through UnbindStream. Walks that stop streams therefore read a copy of the list. Counts go
// through the listeners by reference, so outside players can add their own sounds to the result. A
// volume change updates the streams first and then tells the listeners the multiplied value.
AudioStreamContainer::AudioStreamContainer(std::string name, AudioGroupSettings settings)
    : stream_type_name(std::move(name)), group_settings(settings) {
    volume = Platform::PlayerPrefs::GetFloat(kVolumeKey + stream_type_name, 1.0f);
    // Exactly 1 means muted; an absent key or another number leaves the group audible.
    mute = Platform::PlayerPrefs::GetInt(kMutedKey + stream_type_name, 0) == 1;
    solo_playing = group_settings.isSoloGroup;
    Platform::GameObject* parent =
        Platform::GameObject::Create("[" + stream_type_name + "] AudioSources");
    Platform::Object::DontDestroyOnLoad(parent);
    src_parent = parent;
}

// --- Listeners ---

void AudioStreamContainer::AddSoundPlayingRequest(CounterCallback listener) {
    if (listener) onSoundPlayingRequest_.push_back(std::move(listener));
}
void AudioStreamContainer::AddStopSound(CounterCallback listener) {
    if (listener) onStopSound_.push_back(std::move(listener));
}
void AudioStreamContainer::AddGroupVolumeChanged(std::function<void(float)> listener) {
    if (listener) onGroupVolumeChanged_.push_back(std::move(listener));
}

void AudioStreamContainer::RaiseCounter(std::vector<CounterCallback>& listeners,
                                        const std::string& name, int& counter) {
    // The copy lets a listener add another listener during its call without invalidating this
    // walk; the new one is first called on the next raise.
    const std::vector<CounterCallback> copy = listeners;
    for (const CounterCallback& l : copy) {
        // An exception is caught per listener, so the remaining ones still run and whatever the
        // counter had reached is kept.
        try {
            l(name, counter);
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(),
                                               "Audio group " + stream_type_name);
        }
    }
}

void AudioStreamContainer::RaiseVolumeChanged(float effective) {
    const std::vector<std::function<void(float)>> copy = onGroupVolumeChanged_;
    for (const auto& l : copy) {
        try {
            l(effective);
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(),
                                               "Audio group " + stream_type_name);
        }
    }
}

// --- Stopping and queries ---

int AudioStreamContainer::StopSound(const std::string& snd_name, float fade_duration) {
    // Listeners read an empty name as a question about any sound, so it must not get as far as
    // RaiseCounter.
    if (snd_name.empty()) return 0;
    KeldaDebugExtensions::Log(
        KeldaDebug::Audio, "StopSound " + snd_name + " with fade " + std::to_string(fade_duration));
    int count = 0;
    // Streams on callers' sources leave the list as they stop: walk a copy.
    const std::vector<std::shared_ptr<AudioStream>> copy = elements_;
    for (const auto& stream : copy) {
        if (!stream->IsPlayingClip(snd_name, true)) continue;
        stream->Stop(fade_duration);
        ++count;
    }
    // Listeners add to the same count: with two matching streams here and one sound stopped
    // outside, the caller gets 3. Streams given a fade are counted at once, before the fade has
    // ended.
    RaiseCounter(onStopSound_, snd_name, count);
    return count;
}

void AudioStreamContainer::StopSounds(float fade_duration) {
    // Stopping removes streams on callers' sources from the list, so the walk reads a copy and
    // reaches every stream.
    const std::vector<std::shared_ptr<AudioStream>> copy = elements_;
    int n = static_cast<int>(copy.size());
    for (const auto& stream : copy) stream->Stop(fade_duration);
    RaiseCounter(onStopSound_, "", n);
}

bool AudioStreamContainer::IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence) {
    if (snd_name.empty()) return false;
    for (const auto& stream : elements_)
        if (stream->IsPlayingClip(snd_name, searchInWholeSequence)) return true;
    // The group's own streams answer first; listeners are asked only when none of them matches.
    int counter = 0;
    RaiseCounter(onSoundPlayingRequest_, snd_name, counter);
    return counter > 0;
}

bool AudioStreamContainer::IsSoundPlayingAny() {
    for (const auto& stream : elements_)
        if (stream->playing) return true;
    int counter = 0;
    RaiseCounter(onSoundPlayingRequest_, "", counter);
    return counter > 0;
}

PlayingSound AudioStreamContainer::GetPlaying(const std::string& snd_name) {
    if (snd_name.empty()) return PlayingSound::Empty();
    // When several streams match, the handle is for the first in list order.
    for (const auto& stream : elements_)
        if (stream->IsPlayingClip(snd_name, true)) return PlayingSound(stream);
    return PlayingSound::Empty();
}

std::vector<PlayingSound> AudioStreamContainer::GetAllPlaying() {
    std::vector<PlayingSound> out;
    const std::vector<std::shared_ptr<AudioStream>> copy = elements_;
    for (const auto& stream : copy)
        if (stream->playing) out.emplace_back(stream);
    return out;
}

// --- Pool ---

std::shared_ptr<AudioStream> AudioStreamContainer::GetEmpty() {
    Platform::GameObject* parent = src_parent.get();
    // The attachment test keeps streams on callers' sources from being handed out as pool streams.
    // The stream is not reserved here: until playback marks it as playing, a second call returns
    // the same one.
    for (const auto& stream : elements_)
        if (!stream->playing && stream->IsAttachedTo(parent)) return stream;
    KeldaDebugExtensions::Log(KeldaDebug::Audio,
                              "Creating new stream on group " + stream_type_name);
    // Reached only when no pooled stream is idle. The first report comes with 16 streams in the
    // list, as the 17th is about to be made. The total includes callers' streams, but the text
    // names only playing pooled ones, so the two can differ.
    if (Platform::Application::isEditor() && elements_.size() > 15) {
        std::string list;
        for (size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i]->playing && elements_[i]->IsAttachedTo(parent))
                list += std::to_string(i) + ". " + elements_[i]->GetClipName() + "\n";
        Platform::Debug::LogError("Too many [" + std::to_string(elements_.size()) +
                                  "] sound streams are created for " + stream_type_name +
                                  " group.\nIt is recommended to take measures to reduce their "
                                  "number.\nList active streams now:\n" +
                                  list);
    }
    // With the parent object destroyed there is nowhere to add a source, so the caller gets a
    // stream without one rather than a null pointer.
    if (!parent) return AudioStream::Create(nullptr, this);
    return AudioStream::Create(parent->AddComponent<Platform::AudioSource>(), this);
}

void AudioStreamContainer::OnPrepareNewSound() {
    if (!solo_playing) return;
    int spared = 0;
    const std::vector<std::shared_ptr<AudioStream>> copy = elements_;
    for (const auto& stream : copy) {
        // A playing stream with a completion listener is left running, so under the solo rule it
        // overlaps the new sound.
        if (stream->playing && stream->OnComplete) {
            ++spared;
            Platform::Debug::LogError("[" + stream_type_name + "] Sound " + stream->GetClipName() +
                                      " cannot be stopped due to SOLO playback, as it has "
                                      "listeners for OnComplete.");
            continue;
        }
        stream->Stop();
    }
    int n = static_cast<int>(copy.size()) - spared;
    RaiseCounter(onStopSound_, "", n);
}

void AudioStreamContainer::BindStream(std::shared_ptr<AudioStream> stream) {
    if (!stream) return;
    // Binding the same stream twice keeps one entry, so group operations reach it once.
    if (std::find(elements_.begin(), elements_.end(), stream) == elements_.end())
        elements_.push_back(std::move(stream));
}

void AudioStreamContainer::UnbindStream(const AudioStream* stream) {
    // Erasing the entry may drop the last shared_ptr and destroy the stream, so a caller that goes
    // on using it must hold its own. It also invalidates a walk over the list itself.
    std::erase_if(elements_, [stream](const auto& e) { return e.get() == stream; });
}

// --- Mute and volume ---

void AudioStreamContainer::Mute(bool param, bool save_prefs) {
    mute = param;
    if (save_prefs) {
        Platform::PlayerPrefs::SetInt(kMutedKey + stream_type_name, param ? 1 : 0);
        NextFrameCall::SavePrefs();
    }
    // A stream muted on its own is skipped, so unmuting the group does not make it audible. A
    // stream whose source is gone is skipped too.
    for (const auto& stream : elements_)
        if (!stream->mute_self)
            if (Platform::AudioSource* s = stream->src.get()) s->set_mute(param);
    OnGroupMuted.Invoke(param);
}

void AudioStreamContainer::ApplyVolumeToStreams() {
    // Streams receive the product: volume 0.5 with a group multiplier of 0.8 gives 0.4. The stored
    // preference holds the 0.5.
    const float m = VolumeMultiplierForStreams();
    for (const auto& stream : elements_) stream->OnGroupVolume(m);
}

void AudioStreamContainer::SetVolume(float v, bool save_prefs) {
    if (save_prefs) {
        Platform::PlayerPrefs::SetFloat(kVolumeKey + stream_type_name, v);
        NextFrameCall::SavePrefs();
    }
    volume = v;
    ApplyVolumeToStreams();
    RaiseVolumeChanged(VolumeMultiplierForStreams());
}

void AudioStreamContainer::SetVolume(float v, float duration, bool save_prefs) {
    if (duration <= 0) {
        SetVolume(v, save_prefs);
        return;
    }
    // The timed path limits the target to 0..1, so a request for 1.4 fades to 1 and stores 1.
    const float target = std::clamp(v, 0.0f, 1.0f);
    // The target is stored before the fade begins, so a restart in the middle of it comes back at
    // the final volume.
    if (save_prefs) {
        Platform::PlayerPrefs::SetFloat(kVolumeKey + stream_type_name, target);
        NextFrameCall::SavePrefs();
    }
    // Two running fades would pull the volume towards different targets, so the earlier one ends
    // first.
    if (fadeVolumeAction) RoutineRunner::Stop(fadeVolumeAction);
    // The change per 0.2 s tick, which must match the wait in GroupFade. From 1 to 0 over 2
    // seconds it is 1 / 2 * 0.2 = 0.1, so ten steps.
    const float step = std::abs(volume - target) / duration * 0.2f;
    fadeVolumeAction = RoutineRunner::Start(GroupFade(target, step), false);
}

Platform::Routine AudioStreamContainer::GroupFade(float target, float step) {
    while (true) {
        // The handle is cleared once the target is reached, so a later fade does not try to stop a
        // finished routine. A fade to the current volume ends here without notifying anyone.
        if (volume == target) {
            fadeVolumeAction = {};
            co_return;
        }
        // A step within float rounding of the target lands on it, so the fade always ends.
        const float gap = target - volume;
        // Landing on the target exactly is what lets the equality test above succeed. A duration
        // below 0.2 s makes the step larger than the gap, and the first step then lands.
        volume = std::abs(gap) <= step * 1.001f ? target : volume + (gap > 0 ? step : -step);
        ApplyVolumeToStreams();
        RaiseVolumeChanged(VolumeMultiplierForStreams());
        co_yield Platform::WaitForSecondsRealtime{0.2f};
    }
}

void AudioStreamContainer::SetHandleTimeScale(bool handle) {
    handle_time_scale = handle;
    // Each source returns to its own pitch in both directions: switching off removes a scaled
    // pitch, and switching on leaves the scaling to the next ApplyPitch.
    for (const auto& stream : elements_)
        if (Platform::AudioSource* s = stream->src.get()) s->set_pitch(stream->pitch_self);
}

}  // namespace Kelda::Audio
