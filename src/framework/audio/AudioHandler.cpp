// AudioHandler.cpp: play requests (setters, starting, phrases, lengths) and playing-sound handles.
#include "framework/audio/AudioHandler.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/core/DelayedCallHandler.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/NextFrameCall.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"

namespace Kelda::Audio {

// ===================================== PlayingSound =====================================

PlayingSound::PlayingSound(const std::shared_ptr<AudioStream>& stream) {
    state_ = std::make_shared<State>();
    if (!stream || !*stream || !stream->playing) return;
    state_->stream = stream;
    state_->allowWarnings = true;
    // Every handle of a play unbinds when that play stops.
    const std::weak_ptr<State> weak = state_;
    // The state owns the stream and the stream owns this listener, so the capture is weak; a
    // strong one would close a cycle for as long as the sound plays. The state address and the 1
    // identify the listener, and Dispose passes the same pair to remove it.
    stream->OnStop += Action(state_.get(), 1, [weak] {
        if (std::shared_ptr<State> s = weak.lock()) s->stream.reset();
    });
}

// Queries that make sense after the end, such as IsPlaying, GetClip or Stop, pass false and stay
// quiet. The log also needs allowWarnings, which the constructor sets on binding, so a handle that
// was never bound answers defaults without a message.
AudioStream* PlayingSound::Check(bool warn) const {
    if (IsBound()) return state_->stream.get();
    if (warn && state_ && state_->allowWarnings)
        KeldaDebugExtensions::Log(KeldaDebug::Audio,
                                  "Can not access the stream because it is already completed!");
    return nullptr;
}

bool PlayingSound::IsPlaying() const {
    AudioStream* s = Check(false);
    return s && s->playing;
}
bool PlayingSound::IsSequence() const {
    AudioStream* s = Check(false);
    return s && s->IsSequence();
}
bool PlayingSound::IsPaused() const {
    AudioStream* s = Check(true);
    return s && s->paused;
}
float PlayingSound::Volume() const {
    AudioStream* s = Check(true);
    return s ? s->volume_self : 1.0f;
}
float PlayingSound::Pitch() const {
    AudioStream* s = Check(true);
    return s ? s->pitch_self : 1.0f;
}
bool PlayingSound::Mute() const {
    AudioStream* s = Check(true);
    return s && s->mute_self;
}
bool PlayingSound::Loop() const {
    AudioStream* s = Check(true);
    if (!s) return false;
    // A sequence keeps the source's own loop flag off and counts passes instead, so a negative
    // count is what marks it as endless.
    if (s->sequence_playing) return s->sequence_playing->repeats < 0;
    return s->src && s->src->loop();
}
int PlayingSound::Loops() const {
    AudioStream* s = Check(true);
    if (!s) return 0;
    // SequenceSteps lowers this count between passes, so a sequence started with 3 answers 3, then
    // 2, then 1.
    if (s->sequence_playing) return s->sequence_playing->repeats;
    return s->src && s->src->loop() ? -1 : 0;
}
bool PlayingSound::IgnoreListenerPause() const {
    AudioStream* s = Check(true);
    return s && s->src && s->src->ignoreListenerPause();
}
Clip PlayingSound::GetClip() const {
    AudioStream* s = Check(false);
    return s && s->src ? s->src->clip() : nullptr;
}
std::shared_ptr<Platform::AudioMixerGroup> PlayingSound::MixerGroup() const {
    AudioStream* s = Check(true);
    return s && s->src ? s->src->outputAudioMixerGroup() : nullptr;
}
float PlayingSound::Time() const {
    AudioStream* s = Check(true);
    return s && s->src ? s->src->time() : 0.0f;
}
float PlayingSound::Length() const {
    AudioStream* s = Check(false);
    return s ? s->GetLength() : 0.1f;
}
float PlayingSound::TimeLeft() const {
    AudioStream* s = Check(true);
    return s ? s->GetTimeLeft() : 0.1f;
}

PlayingSound& PlayingSound::Volume(float v) {
    if (AudioStream* s = Check(true)) s->SetVolume(v < 0 ? 1.0f : v);
    return *this;
}
PlayingSound& PlayingSound::Loop(bool loop) {
    // Turning the loop off on a single play also starts the stream's end monitor, so the sound
    // completes when the current pass runs out.
    if (AudioStream* s = Check(true)) s->SetLoops(loop ? -1 : 0);
    return *this;
}
PlayingSound& PlayingSound::Loops(int n) {
    if (AudioStream* s = Check(true)) s->SetLoops(n);
    return *this;
}
PlayingSound& PlayingSound::Mute(bool mute) {
    if (AudioStream* s = Check(true)) s->SetMute(mute);
    return *this;
}
PlayingSound& PlayingSound::Pitch(float p) {
    if (AudioStream* s = Check(true)) s->SetPitch(p);
    return *this;
}
PlayingSound& PlayingSound::MixerGroup(std::shared_ptr<Platform::AudioMixerGroup> g) {
    if (AudioStream* s = Check(true)) s->SetOutputMixerGroup(std::move(g));
    return *this;
}
PlayingSound& PlayingSound::Time(float t) {
    if (AudioStream* s = Check(true))
        if (s->src) s->src->set_time(t);
    return *this;
}
PlayingSound& PlayingSound::OnComplete(Action action) {
    AudioStream* s = Check(true);
    if (!s) {
        // With no play to wait for, the listener is queued through NextFrameCall instead of being
        // dropped, so a chain built on completion still goes on.
        if (action) NextFrameCall::Add(std::move(action));
        return *this;
    }
    if (Platform::Application::isEditor() && Loops() < 0)
        Platform::Debug::LogError(kLoopingCompleteWarning);
    s->OnComplete += std::move(action);
    return *this;
}
PlayingSound& PlayingSound::OnStop(Action action) {
    AudioStream* s = Check(true);
    if (!s) {
        if (action) NextFrameCall::Add(std::move(action));
        return *this;
    }
    // A natural end goes through the stream's Stop too, so this listener runs on completion as
    // well as on an interruption.
    s->OnStop += std::move(action);
    return *this;
}
PlayingSound& PlayingSound::FadeVolume(float target, float duration, Action callback) {
    if (AudioStream* s = Check(true)) s->SetSmoothVolume(duration, target, std::move(callback));
    return *this;
}
void PlayingSound::Stop() {
    if (AudioStream* s = Check(false)) s->Stop();
}
void PlayingSound::Stop(float fade_duration) {
    if (AudioStream* s = Check(false)) s->Stop(fade_duration);
}
PlayingSound& PlayingSound::Pause(bool pause) {
    if (AudioStream* s = Check(true)) s->Pause(pause);
    return *this;
}
void PlayingSound::Dispose() {
    if (!IsBound()) return;
    // Unsubscribing comes first, while the stream pointer is still there. The sound plays on, but
    // copies of this handle share the state and become unbound too.
    state_->stream->OnStop -= Action(state_.get(), 1, [] {});
    state_->stream.reset();
}
Platform::AudioSource* PlayingSound::TryGetSource() const {
    AudioStream* s = Check(true);
    if (!s || !s->container || !s->IsAttachedTo(s->container->src_parent.get())) return nullptr;
    return s->src.get();
}

Platform::WaitWhile PlayingSound::Wait() const {
    // The predicate captures the shared state rather than this, so a routine can wait on a
    // temporary handle.
    const std::shared_ptr<State> state = state_;
    return Platform::WaitWhile{
        [state] { return (state && state->stream) || !AudioControllerBase::IsValidPlay(); }};
}

bool PlayingSound::operator==(const PlayingSound& other) const {
    return stream() == other.stream();
}

// ===================================== AudioHandler =====================================

bool AudioHandler::Refused(const char* name) const {
    // Started means playing right now: once the sound has stopped, the setters configure the
    // request again for another start.
    if (!isSoundStarted()) return false;
    KeldaDebugExtensions::Error(KeldaDebug::Audio,
                                std::string("Can't be changed ") + name + " after start");
    return true;
}

AudioHandler& AudioHandler::Group(int index) {
    if (!Refused("Group")) stream_group_id = index;
    return *this;
}
AudioHandler& AudioHandler::AllowDuplicate(bool allow) {
    if (!Refused("AllowDuplicate")) duplicates_allowed = allow;
    return *this;
}
AudioHandler& AudioHandler::IgnorePause(bool ignore) {
    if (!Refused("Ignore Pause")) ignore_pause = ignore;
    return *this;
}
AudioHandler& AudioHandler::Intervals(std::vector<float> values) {
    if (!Refused("Intervals")) intervals = std::move(values);
    return *this;
}
AudioHandler& AudioHandler::AddIntervals(const std::vector<float>& values) {
    if (values.empty() || Refused("Intervals")) return *this;
    if (intervals.empty()) {
        intervals = values;
        return *this;
    }
    // Values are added position by position up to the shorter list: {1, 2} plus {0.5, 0.5, 3}
    // gives {1.5, 2.5}, and the extra 3 is dropped.
    const size_t n = std::min(intervals.size(), values.size());
    for (size_t i = 0; i < n; ++i) intervals[i] += values[i];
    return *this;
}
AudioHandler& AudioHandler::StartTime(float seconds) {
    if (!Refused("StartTime")) start_time = seconds;
    return *this;
}
AudioHandler& AudioHandler::Volume(float v) {
    if (v < 0) v = 1;
    if (isSoundStarted())
        playingSound.Volume(v);
    else
        volume = v;
    return *this;
}
AudioHandler& AudioHandler::Loop(bool value) {
    if (isSoundStarted()) {
        playingSound.Loop(value);
        return *this;
    }
    loop = value;
    // Both fields are kept in step because a single play reads loop while a sequence reads
    // repeats.
    repeats = value ? -1 : 0;
    return *this;
}
AudioHandler& AudioHandler::Loops(int n) {
    if (isSoundStarted()) {
        playingSound.Loops(n);
        return *this;
    }
    repeats = n;
    // A finite count leaves loop false. With 2 or more, Begin takes the sequence path even for one
    // clip, since a single play can't count passes.
    loop = n < 0;
    return *this;
}
AudioHandler& AudioHandler::Pitch(float p) {
    if (isSoundStarted())
        playingSound.Pitch(p);
    else
        pitch = p;
    return *this;
}
AudioHandler& AudioHandler::OnComplete(Action action) {
    if (isSoundStarted())
        playingSound.OnComplete(std::move(action));
    else if (action)
        complete_action.push_back(std::move(action));
    return *this;
}
AudioHandler& AudioHandler::OnStop(Action action) {
    if (isSoundStarted())
        playingSound.OnStop(std::move(action));
    else if (action)
        stop_action.push_back(std::move(action));
    return *this;
}
AudioHandler& AudioHandler::MixerGroup(std::shared_ptr<Platform::AudioMixerGroup> g) {
    if (isSoundStarted())
        playingSound.MixerGroup(std::move(g));
    else
        mixer_group = std::move(g);
    return *this;
}

PlayingSound AudioHandler::Playing() {
    if (isSoundStarted()) return playingSound;
    return Start();
}

PlayingSound AudioHandler::Begin(Platform::AudioSource* source) {
    if (audio_clips.empty()) {
        // A request without clips counts as finished: both kinds of listeners are queued for the
        // next frame, so the animation in StartPhrase still gets its closing false.
        for (const Action& a : complete_action) NextFrameCall::Add(a);
        for (const Action& a : stop_action) NextFrameCall::Add(a);
        return playingSound = PlayingSound::Empty();
    }
    if (!AudioControllerBase::IsValidPlay()) {
        // The stop callback belongs to whoever asked, not to the scene being left: it survives
        // the scene change it was refused in.
        if (!stop_action.empty()) {
            std::vector<Action> stops = stop_action;
            DelayedCallHandler::DelayedCallScaled(Action([stops] {
                                                      for (const Action& a : stops) a();
                                                  }),
                                                  1.0f, true);
        }
        return playingSound = PlayingSound::Empty();
    }
    AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id);
    if (!group) return playingSound = PlayingSound::Empty();

    const Clip& first = audio_clips.front();
    // Just the first clip's name is looked for, but among all clips of a running sequence and
    // ignoring case. A null first clip skips the search.
    if (!duplicates_allowed && first) {
        for (const auto& stream : group->elements()) {
            if (!stream->IsPlayingClip(first->name(), true)) continue;
            PlayingSound joined(stream);
            // Joining adds this request's listeners to the running play and then overrides its
            // volume, pitch, mixer group and looping; the playback position is left alone.
            for (const Action& a : complete_action) joined.OnComplete(a);
            for (const Action& a : stop_action) joined.OnStop(a);
            stream->SetVolume(volume);
            stream->SetPitch(pitch);
            stream->SetOutputMixerGroup(mixer_group);
            // SetLoops rejects a count of 2 or more on a single play, so that case passes the
            // plain loop flag.
            if (stream->IsSequence())
                joined.Loops(repeats);
            else
                joined.Loop(loop);
            return playingSound = joined;
        }
    }

    group->OnPrepareNewSound();
    std::shared_ptr<AudioStream> stream =
        source ? AudioStream::Create(source, group) : group->GetEmpty();
    // One clip without counted repeats or delays can be left to the source alone. With Loop(true)
    // repeats is -1 and the play stays single; with Loops(3) or one interval the same clip becomes
    // a sequence.
    const bool firstOnly = audio_clips.size() <= 1 && repeats <= 1 && intervals.empty();
    playingSound = stream->Play(*this, firstOnly);
    complete_action.clear();  // the stream holds them now
    return playingSound;
}

PlayingSound AudioHandler::StartPhrase(std::function<void(bool)> animation_action) {
    if (!isSoundStarted()) stream_group_id = 1;
    AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id);
    // The mute test comes before the animation call, so a muted phrase doesn't open an animation
    // that no completion would close.
    if (group && group->IsMuted()) return PlayingSound::Empty();
    if (animation_action) {
        animation_action(true);
        OnComplete(Action([animation_action] { animation_action(false); }));
    }
    return Playing();
}

// Adds up one pass; repeats are not counted. Clips of 2 s and 3 s with intervals {0, 1}, pitch 1
// and a 0.02 s frame give 0.1 + 2.02 + 4.02 = 6.14. At pitch 2 the clips halve but the interval
// doesn't, giving 3.64.
float AudioHandler::CalculateFullLength() const {
    float length = 0.1f;
    float pending = 0;
    const float frame = Platform::Time::deltaTime();
    for (size_t i = 0; i < audio_clips.size(); ++i) {
        if (i < intervals.size()) pending += intervals[i];
        const Clip& clip = audio_clips[i];
        // A null clip adds no time, but its interval stays pending and is charged to the next real
        // clip. If none follows, it is not counted.
        if (!clip) continue;
        // A pitch near 0 would blow up the division, so it is measured at normal speed; a negative
        // pitch counts by its size.
        const float rate = std::abs(pitch) > 1e-6f ? std::abs(pitch) : 1.0f;
        length += pending + clip->length() / rate + frame;
        pending = 0;
    }
    return length;
}

}  // namespace Kelda::Audio
