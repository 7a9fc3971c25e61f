// AudioHandler.h: the fluent play request (AudioHandler) and the handle on a playing sound
// (PlayingSound).
//
// A request is configured by chained setters and started explicitly (Start/Play, or Playing()
// and Wait(), which start it when it is not started); once started, setters act on the running
// sound or are refused with "Can't be changed <name> after start". Asking a request for its
// length never starts it.
//
// A handle is bound from its creation on a playing stream until that play stops, then unbound
// for good; copies of a handle share that state. Every operation on an unbound handle does
// nothing and answers a default. Empty() is never bound. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/AudioStream.h"
#include "framework/core/Delegate.h"
#include "framework/core/SafeEvent.h"
#include "platform/core/Routine.h"

namespace Kelda::Audio {

// The editor's warning for a completion listener on a sound that loops forever.
inline constexpr const char* kLoopingCompleteWarning =
    "You are trying to add a listener to the OnComplete event, while the sound is in the loop. "
    "Under these conditions, the event will never be triggered.\nYou can use the Onstop event that "
    "will be triggered when sound is interrupted.\nThe subscription will still be successful if "
    "you are confident that you are doing.";

class PlayingSound {
public:
    PlayingSound() = default;  // the empty handle
    // A handle on the stream; bound only when the stream is playing.
    explicit PlayingSound(const std::shared_ptr<AudioStream>& stream);
    static PlayingSound Empty() { return {}; }

    bool IsBound() const { return state_ && state_->stream; }

    bool IsPlaying() const;
    bool IsSequence() const;
    bool IsPaused() const;
    float Volume() const;
    float Pitch() const;
    bool Mute() const;
    bool Loop() const;
    int Loops() const;
    bool IgnoreListenerPause() const;
    Clip GetClip() const;
    std::shared_ptr<Platform::AudioMixerGroup> MixerGroup() const;
    float Time() const;
    float Length() const;
    float TimeLeft() const;

    PlayingSound& Volume(float v);
    PlayingSound& Loop(bool loop);
    PlayingSound& Loops(int n);
    PlayingSound& Mute(bool mute);
    PlayingSound& Pitch(float p);
    PlayingSound& MixerGroup(std::shared_ptr<Platform::AudioMixerGroup> g);
    PlayingSound& Time(float t);
    PlayingSound& OnComplete(Action action);
    PlayingSound& OnStop(Action action);
    PlayingSound& FadeVolume(float target, float duration, Action callback = {});
    void Stop();
    void Stop(float fade_duration);
    PlayingSound& Pause(bool pause);
    // Unsubscribes from the stream's stop listeners and unbinds.
    void Dispose();
    Platform::AudioSource* TryGetSource() const;

    // For a routine: `co_yield sound.Wait();` resumes once the sound has stopped and play is
    // valid (a handle refused during a scene transition waits for the transition's end).
    Platform::WaitWhile Wait() const;

    // Both missing or unbound, or both bound to the same stream.
    bool operator==(const PlayingSound& other) const;
    const AudioStream* stream() const { return state_ ? state_->stream.get() : nullptr; }

private:
    struct State {
        std::shared_ptr<AudioStream> stream;
        bool allowWarnings = false;
    };
    // The bound stream, or null; an access after the play ended logs once per call.
    AudioStream* Check(bool warn) const;

    std::shared_ptr<State> state_;
};

class AudioHandler {
public:
    AudioHandler() = default;
    explicit AudioHandler(std::vector<Clip> clips) : audio_clips(std::move(clips)) {}

    // --- Setters (before start; after start most act on the running sound) ---
    AudioHandler& Group(int index);
    AudioHandler& LikeVoice() { return Group(1); }
    AudioHandler& LikeMusic() { return Group(2); }
    AudioHandler& AllowDuplicate(bool allow);
    AudioHandler& IgnorePause(bool ignore);
    AudioHandler& Intervals(std::vector<float> intervals);
    AudioHandler& AddIntervals(const std::vector<float>& intervals);
    AudioHandler& StartTime(float seconds);
    AudioHandler& Volume(float v);
    AudioHandler& Loop(bool loop);
    AudioHandler& Loops(int n);
    AudioHandler& Pitch(float p);
    AudioHandler& OnComplete(Action action);
    AudioHandler& OnStop(Action action);
    AudioHandler& MixerGroup(std::shared_ptr<Platform::AudioMixerGroup> g);
    AudioHandler& DisableWarning() { return *this; }
    AudioHandler& DisableManagedStopCall() {
        managed_call_stop = false;
        return *this;
    }

    // --- Starting ---
    PlayingSound Start() { return Begin(nullptr); }
    PlayingSound Play() { return Begin(nullptr); }
    PlayingSound Start(Platform::AudioSource* source) { return Begin(source); }
    PlayingSound Play(Platform::AudioSource* source) { return Begin(source); }
    PlayingSound Playing();
    PlayingSound Wait() { return Playing(); }
    // Plays the request as a voice line; no handle (empty) when the voice group is muted. The
    // animation hears true at once and false when the phrase completes.
    PlayingSound StartPhrase(std::function<void(bool)> animation_action = {});

    // --- Reading ---
    bool isSoundStarted() const { return playingSound.IsPlaying(); }
    bool Loop() const { return loop; }
    float Pitch() const { return pitch; }
    float Volume() const { return volume; }
    float CalculateFullLength() const;
    // The time left of a started sound; the full length of a request not started (asking never
    // starts it).
    float Length() const {
        return isSoundStarted() ? playingSound.TimeLeft() : CalculateFullLength();
    }
    explicit operator float() const { return Length(); }

    std::vector<Clip> audio_clips;
    int stream_group_id = 0;
    float volume = 1;
    bool loop = false;
    int repeats = 0;
    float pitch = 1;
    float start_time = 0;
    std::vector<float> intervals;
    std::shared_ptr<Platform::AudioMixerGroup> mixer_group;
    bool duplicates_allowed = true;
    bool ignore_pause = false;
    bool managed_call_stop = true;
    std::vector<Action> complete_action;
    std::vector<Action> stop_action;
    PlayingSound playingSound;

private:
    PlayingSound Begin(Platform::AudioSource* source);
    bool Refused(const char* name) const;
};

}  // namespace Kelda::Audio
