// AudioSource.h: a component that plays an audio clip: play, delayed play, pause, stop, loop,
// volume, pitch, mute, seeking, and the listener's pause.
//
// Play positions move on the main thread, once per frame in the input phase (before Start and
// Update), by the frame's unscaled time × pitch (the game's time scale does not touch sound). A
// clip that reaches its end loops, or stops the source and rewinds it to 0. The same positions
// drive the headless backend and the sound device (AudioMixer.h), so timing never depends on the
// backend. Disabling the component or deactivating its object stops it.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Component.h"

namespace Platform {

struct AudioVoice;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // --- Settings ---
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the source and rewinds it.
    void set_clip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void set_volume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);  // clamped to [-3, 3]; negative plays backwards
    bool mute() const { return mute_; }
    void set_mute(bool mute) { mute_ = mute; }
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void set_ignoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
    bool playOnAwake() const { return playOnAwake_; }  // plays the clip whenever enabled
    void set_playOnAwake(bool play) { playOnAwake_ = play; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
    void set_outputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
        output_ = std::move(group);
    }

    // --- Position ---
    float time() const;  // seconds from the clip start
    void set_time(float seconds);
    int timeSamples() const;  // sample frames from the clip start
    void set_timeSamples(int samples);

    // --- Playing ---
    // True from Play until Stop or the clip's end, also while a delayed start waits and while
    // the listener's pause holds it; false while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    // Restarts a playing source from the beginning, resumes a paused one, and starts a stopped
    // one from its current position (0 unless seeked). Needs a clip and an enabled component.
    void Play();
    void PlayDelayed(float seconds);
    void Stop();  // and rewinds to 0
    void Pause();
    void UnPause();

    // --- For the audio system ---
    // Moves the position by `seconds` of real time; stops at the end of a clip that does not loop.
    void Advance(double seconds);
    // True when the mixer should hear this source now; fills `voice` then.
    bool FillVoice(AudioVoice& voice) const;
    double exactPosition() const { return position_; }  // fractional sample frames

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Held() const;
    void Jumped() {
        ++generation_;
        jumpPosition_ = position_;
    }

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> output_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;
    bool playOnAwake_ = true;

    bool playing_ = false;
    bool paused_ = false;
    double delay_ = 0;         // seconds left before a delayed start
    double position_ = 0;      // sample frames
    double startedAt_ = 0;     // unscaled time of the last Play or UnPause
    double jumpPosition_ = 0;  // position_ at the last jump
    unsigned generation_ = 0;
    bool registered_ = false;
    // A streamed clip's decoder for this source, opened when the mixer first needs it; the
    // mixer reads it from then on. Dropped with the clip.
    mutable std::shared_ptr<AudioStream> stream_;
    mutable bool streamFailed_ = false;  // opening failed (logged once): the source is silent
};

}  // namespace Platform
