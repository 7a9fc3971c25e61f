// AudioSource.cpp: the audio source, the listener's state and the audio system that moves every
// enabled source once per frame and publishes the audible ones to the mixer.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Debug.h"

namespace Platform {
namespace {

// --- Audio system ---
// The system's frame hooks live in the engine's system list. The lease is owned by those hooks,
// so it dies with the engine; that is how a new engine (tests make many) gets hooked afresh and
// how the listener's state goes back to its defaults.

struct AudioState {
    std::vector<AudioSource*> sources;  // enabled sources, in enabling order
    Engine* hookedEngine = nullptr;
    double lastUnscaledTime = 0;
    float listenerVolume = 1;
    bool listenerPause = false;
};

AudioState& State() {
    static AudioState s;
    return s;
}

struct Lease {
    explicit Lease(Engine* e) : engine(e) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Engine* engine;
    ~Lease() {
        AudioState& s = State();
        if (s.hookedEngine != engine) return;
        s.hookedEngine = nullptr;
        s.listenerVolume = 1;
        s.listenerPause = false;
    }
};

void AdvanceAll() {
    AudioState& s = State();
    double now = Time::state().unscaledTime;
    double dt = std::max(0.0, now - s.lastUnscaledTime);
    s.lastUnscaledTime = now;
    if (dt <= 0) return;
    // A source stopped or disabled by another source's end cannot happen here (Advance calls
    // nothing outside the source), so walking the live list is safe.
    for (AudioSource* source : s.sources) source->Advance(dt);
}

void PublishAll() {
    if (!AudioMixer::IsOpen()) return;
    std::vector<AudioVoice> voices;
    for (AudioSource* source : State().sources) {
        AudioVoice v;
        if (source->FillVoice(v)) voices.push_back(std::move(v));
    }
    AudioMixer::Publish(std::move(voices));
}

void EnsureHooked() {
    AudioState& s = State();
    Engine* engine = Engine::Current();
    if (!engine || s.hookedEngine == engine) return;
    s.hookedEngine = engine;
    s.lastUnscaledTime = Time::state().unscaledTime;
    auto lease = std::make_shared<Lease>(engine);
    engine->AddSystem(FramePhase::Input, [lease] { AdvanceAll(); });
    engine->AddSystem(FramePhase::AfterFrame, [lease] { PublishAll(); });
}

}  // namespace

// --- AudioListener ---

float AudioListener::volume() {
    return State().listenerVolume;
}

void AudioListener::set_volume(float volume) {
    EnsureHooked();
    State().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::pause() {
    return State().listenerPause;
}

void AudioListener::set_pause(bool paused) {
    EnsureHooked();
    State().listenerPause = paused;
}

// --- AudioSource ---

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (registered_) std::erase(State().sources, this);
}

void AudioSource::OnEnable() {
    EnsureHooked();
    if (!registered_) {
        State().sources.push_back(this);
        registered_ = true;
    }
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (registered_) {
        std::erase(State().sources, this);
        registered_ = false;
    }
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    stream_.reset();
    streamFailed_ = false;
    playing_ = paused_ = false;
    delay_ = 0;
    position_ = 0;
    Jumped();
}

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::set_pitch(float pitch) {
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

float AudioSource::time() const {
    if (!clip_ || clip_->frequency() <= 0) return 0;
    return static_cast<float>(position_ / clip_->frequency());
}

void AudioSource::set_time(float seconds) {
    if (!clip_) return;
    double frames = std::max(0.0, static_cast<double>(seconds)) * clip_->frequency();
    position_ = std::min(frames, static_cast<double>(clip_->samples()));
    Jumped();
}

int AudioSource::timeSamples() const {
    return static_cast<int>(std::floor(position_));
}

void AudioSource::set_timeSamples(int samples) {
    if (!clip_) return;
    position_ = std::clamp(samples, 0, clip_->samples());
    Jumped();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    if (!clip_) return;
    EnsureHooked();
    if (playing_ && paused_) {
        paused_ = false;
    } else if (playing_) {
        position_ = 0;
    } else if (pitch_ < 0 && position_ <= 0) {
        position_ = clip_->samples();  // backwards play starts from the end
    }
    playing_ = true;
    delay_ = 0;
    startedAt_ = Time::state().unscaledTime;
    Jumped();
}

void AudioSource::PlayDelayed(float seconds) {
    Play();
    if (playing_) delay_ = std::max(0.0f, seconds);
}

void AudioSource::Stop() {
    if (!playing_ && position_ == 0) return;
    playing_ = paused_ = false;
    delay_ = 0;
    position_ = 0;
    Jumped();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    if (playing_ && paused_) {
        paused_ = false;
        startedAt_ = Time::state().unscaledTime;
        Jumped();
    }
}

bool AudioSource::Held() const {
    return !playing_ || paused_ || (AudioListener::pause() && !ignoreListenerPause_);
}

void AudioSource::Advance(double seconds) {
    if (Held()) return;
    // Only the time since the play began counts: a sound started earlier in this frame than the
    // audio step (from an input event) still begins at its first sample, attack and all.
    seconds = std::min(seconds, std::max(0.0, Time::state().unscaledTime - startedAt_));
    if (seconds <= 0) return;
    if (delay_ > 0) {
        double used = std::min(delay_, seconds);
        delay_ -= used;
        seconds -= used;
        if (seconds <= 0) return;
    }
    const double frames = clip_ ? clip_->samples() : 0;
    if (frames <= 0) {
        Stop();
        return;
    }
    position_ += seconds * clip_->frequency() * pitch_;
    if (position_ < frames && position_ >= 0) return;
    if (!loop_) {
        Stop();
        return;
    }
    position_ = std::fmod(position_, frames);
    if (position_ < 0) position_ += frames;
}

bool AudioSource::FillVoice(AudioVoice& v) const {
    if (Held() || delay_ > 0 || mute_ || !clip_ || clip_->samples() <= 0) return false;
    float gain = volume_ * AudioListener::volume() * (output_ ? output_->volume() : 1.0f);
    if (gain <= 0) return false;
    if (clip_->streaming()) {
        if (!stream_ && !streamFailed_) {
            stream_ = clip_->OpenStream();
            streamFailed_ = !stream_;
        }
        if (!stream_) return false;
        v.stream = stream_;
    } else {
        v.samples = clip_->sampleBuffer();
    }
    v.sourceId = GetInstanceID();
    v.clipChannels = clip_->channels();
    v.clipFrequency = clip_->frequency();
    v.clipFrames = clip_->samples();
    v.position = position_;
    v.jumpPosition = jumpPosition_;
    v.pitch = pitch_;
    v.gain = gain;
    v.loop = loop_;
    v.generation = generation_;
    return true;
}

}  // namespace Platform
