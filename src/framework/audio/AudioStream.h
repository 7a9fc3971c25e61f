// AudioStream.h: one engine audio source of an audio group, playing either one clip (optionally
// looping) or a sequence of clips with pauses and repeats; plus the wait for a source's end.
//
// Ownership: the group (AudioStreamContainer) owns its streams through shared_ptr; a playing
// sound's handles (PlayingSound) share that ownership while they are bound, so a stream on a
// caller's source that leaves its group on stop lives until its last handle lets go. The source
// is held through a Ref: a destroyed source reads as missing and every operation then logs and
// returns. Fades, end detection and sequences run on the framework's persistent routine host, so
// they outlive scene loads; Stop() ends all three.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Delegate.h"
#include "framework/core/SafeEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Kelda::Audio {

class AudioStreamContainer;
class AudioHandler;
class PlayingSound;
class AudioStream;

using Clip = std::shared_ptr<Platform::AudioClip>;

// Waits while the stream's source plays or holds a position other than 0 (a paused source keeps
// its position, so a pause never ends the wait); re-applies the time-scaled pitch at each check.
// A destroyed source ends the wait.
class WaitForEndAudio : public Platform::CustomYieldInstruction {
public:
    explicit WaitForEndAudio(std::weak_ptr<AudioStream> stream) : stream_(std::move(stream)) {}
    bool keepWaiting() override;

private:
    std::weak_ptr<AudioStream> stream_;
};

// The state of a sequence in play: clips, the pause before each (one more entry is a pause after
// the last clip), the repeat count (0 or 1 once, n ≥ 2 n passes, negative forever).
struct AudioSequenceStream {
    std::vector<Clip> clips;
    std::vector<float> intervals;
    float length = 0;  // the request's full length, computed at start
    int repeats = 0;
    size_t index = 0;      // next clip
    bool delayNow = true;  // a pause is due before the clip at index
    Platform::Coroutine routine;
};

class AudioStream : public std::enable_shared_from_this<AudioStream> {
public:
    // Makes a stream over the source and adds it to the group's list.
    static std::shared_ptr<AudioStream> Create(Platform::AudioSource* src,
                                               AudioStreamContainer* container);

    PlayingSound Play(AudioHandler& request, bool firstOnly);

    void SetVolume(float v);
    void SetMute(bool m);
    void SetPitch(float p);
    void SetLoops(int n);
    void SetOutputMixerGroup(std::shared_ptr<Platform::AudioMixerGroup> g);
    float GetTimeLeft() const;
    float GetLength() const;
    bool IsSequence() const { return sequence_playing != nullptr; }
    bool IsPlayingClip(const std::string& clip_name, bool searchInWholeSequence) const;
    bool IsAttachedTo(const Platform::GameObject* object) const;
    void StartSoundStopMonitor();
    void KillSoundStopMonitor();
    void SetSmoothVolume(float duration, float target, Action callback);
    void Stop(float fade_duration);
    void Stop();
    void Pause(bool pause);
    std::string GetClipName() const;
    void CompleteStream();
    void OnGroupVolume(float volume);
    void LogClip(const std::string& msg, bool error = false) const;
    // The time-scaled pitch of a group that handles time scale (waits re-apply it per frame).
    void ApplyPitch();

    // A stream counts as valid while its source exists.
    explicit operator bool() const { return static_cast<bool>(src); }

    Platform::Ref<Platform::AudioSource> src;
    AudioStreamContainer* container = nullptr;  // the group outlives its streams
    bool playing = false;
    bool paused = false;
    bool mute_self = false;
    float volume_self = 1;
    float pitch_self = 1;
    SafeEvent<void()> OnComplete;  // runs when playback ends by itself
    SafeEvent<void()> OnStop;      // runs on every stop, natural end included
    std::unique_ptr<AudioSequenceStream> sequence_playing;
    Platform::Coroutine sound_stop_monitor;
    Platform::Coroutine smooth_volume_change_action;

private:
    AudioStream() = default;
    void StartSequence(AudioHandler& request);
    Platform::Routine SequenceSteps(std::weak_ptr<AudioStream> self);
    Platform::Routine StopMonitor(std::weak_ptr<AudioStream> self);
    Platform::Routine SmoothVolume(std::weak_ptr<AudioStream> self, float duration, float target,
                                   Action callback);
};

}  // namespace Kelda::Audio
