// AudioStream.cpp: single plays, sequences, fades, end detection and stopping of one stream.
#include "framework/audio/AudioStream.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "framework/audio/AudioHandler.h"
#include "framework/audio/AudioStreamContainer.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/RoutineRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"

namespace Kelda::Audio {
namespace {

// The sizes are compared first so std::equal can't read past b. The casts matter because tolower
// is undefined for most negative values.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// --- WaitForEndAudio ---

bool WaitForEndAudio::keepWaiting() {
    std::shared_ptr<AudioStream> stream = stream_.lock();
    if (!stream) return false;
    Platform::AudioSource* src = stream->src.get();
    if (!src) return false;
    // Pitch is applied again on each poll so that a change of the time scale reaches a sound
    // already playing.
    stream->ApplyPitch();
    // A source paused partway is not playing but keeps a position other than 0, so a pause isn't
    // taken for the end.
    return src->isPlaying() || src->timeSamples() != 0;
}

// --- Construction ---

std::shared_ptr<AudioStream> AudioStream::Create(Platform::AudioSource* src,
                                                 AudioStreamContainer* container) {
    std::shared_ptr<AudioStream> stream(new AudioStream());
    stream->src = src;
    stream->container = container;
    if (src) src->set_playOnAwake(false);
    if (container) container->BindStream(stream);
    return stream;
}

// --- Playing ---

PlayingSound AudioStream::Play(AudioHandler& request, bool firstOnly) {
    Platform::AudioSource* s = src.get();
    if (!s) {
        Platform::Debug::LogError("Play is called on null AudioSource");
        return PlayingSound::Empty();
    }
    // The lists are replaced, not extended: listeners left from an earlier play on this stream
    // must not fire for the new one.
    OnComplete.Clear();
    for (const Action& a : request.complete_action) OnComplete += a;
    if (Platform::Application::isEditor() && request.repeats < 0 && OnComplete)
        Platform::Debug::LogError(kLoopingCompleteWarning);
    OnStop.Clear();
    for (const Action& a : request.stop_action) OnStop += a;

    // This has to precede SetPitch, which reads the flag to decide whether the time scale applies.
    s->set_ignoreListenerPause(request.ignore_pause);
    s->set_outputAudioMixerGroup(request.mixer_group);
    SetPitch(request.pitch);
    s->set_mute(container && container->mute);
    // The flag must be set before the handle is made at the end, as a PlayingSound binds only to a
    // playing stream.
    playing = true;
    paused = false;
    mute_self = false;
    SetVolume(request.volume);

    if (firstOnly) {
        const Clip& clip = request.audio_clips.front();
        s->set_loop(request.loop);
        s->set_clip(clip);
        const float length = clip ? clip->length() : 0;
        // A start time past the end wraps around: 7 s into a 3 s clip starts at 1 s. The length
        // test keeps fmod from getting a zero divisor when there is no clip.
        s->set_time(request.start_time > 0 && length > 0 ? std::fmod(request.start_time, length)
                                                         : 0);
        s->Play();
        // A looping play has no end to watch for. Without the monitor, reaching the end of the
        // clip does not by itself complete the stream.
        if (!request.loop && request.managed_call_stop) StartSoundStopMonitor();
        LogClip("Play");
    } else {
        // The source must not loop here: SequenceSteps moves on when a clip ends, which a looping
        // source doesn't do.
        s->set_loop(false);
        s->set_time(0);
        StartSequence(request);
        if (KeldaDebugExtensions::IsEnabled(KeldaDebug::Audio)) {
            std::string names;
            for (const Clip& c : request.audio_clips)
                names += (names.empty() ? "" : ", ") + (c ? c->name() : std::string("null"));
            KeldaDebugExtensions::Log(KeldaDebug::Audio, "Playing sequence [" + names + "]");
        }
    }
    return PlayingSound(shared_from_this());
}

void AudioStream::StartSequence(AudioHandler& request) {
    // The sequence is filled in before its routine starts, because SequenceSteps reads from it.
    // The length covers one pass and is fixed here, so a later pitch change doesn't alter it.
    sequence_playing = std::make_unique<AudioSequenceStream>();
    AudioSequenceStream& q = *sequence_playing;
    q.clips = request.audio_clips;
    q.intervals = request.intervals;
    q.repeats = request.repeats;
    q.length = request.CalculateFullLength();
    q.routine = RoutineRunner::Start(SequenceSteps(weak_from_this()), false);
}

// Each turn handles one delay, one clip or the end of a pass, then locks the stream anew, since it
// may have been stopped or destroyed while the routine slept. The interval at an index comes
// before the clip at that index: with {0, 1} the second clip starts 1 s after the first has ended.
Platform::Routine AudioStream::SequenceSteps(std::weak_ptr<AudioStream> self) {
    while (true) {
        std::shared_ptr<AudioStream> st = self.lock();
        if (!st || !st->sequence_playing) co_return;
        AudioSequenceStream& q = *st->sequence_playing;
        Platform::AudioSource* s = st->src.get();
        if (!s) co_return;
        if (q.delayNow && q.index < q.intervals.size()) {
            const float wait = q.intervals[q.index];
            const bool realtime = s->ignoreListenerPause();
            q.delayNow = false;
            // The strong reference is dropped before sleeping so the routine doesn't keep the
            // stream alive. After the yield q and s may dangle, which is why the loop starts over.
            st.reset();
            if (realtime)
                co_yield Platform::WaitForSecondsRealtime{wait};
            else
                co_yield Platform::WaitForSeconds{wait};
            continue;
        }
        if (q.index < q.clips.size()) {
            Clip clip = q.clips[q.index];
            ++q.index;
            q.delayNow = true;
            if (clip) {
                s->set_clip(clip);
                s->Play();
                st.reset();
                co_yield std::make_shared<WaitForEndAudio>(self);
            } else {
                // A null clip costs one frame; without this yield an endless sequence of null
                // clips would spin forever.
                st.reset();
                co_yield nullptr;
            }
            continue;
        }
        // 0 and 1 both mean that the pass just finished was the last. A count of 3 reads 3, 2 and
        // 1 here, so three passes play; a negative count is left untouched and repeats without
        // end.
        if (q.repeats == 0 || q.repeats == 1) {
            // Completing stops the stream, which would stop this routine from inside itself.
            q.routine = {};
            st->CompleteStream();
            co_return;
        }
        if (q.repeats >= 2) --q.repeats;
        q.index = 0;
        q.delayNow = true;
    }
}

// --- Settings ---

void AudioStream::SetVolume(float v) {
    // volume_self stays free of the group's factor so that OnGroupVolume can reapply it: 0.8 in a
    // group at 0.5 puts 0.4 on the source, and 0.8 again once the group is at 1.
    volume_self = v;
    if (Platform::AudioSource* s = src.get())
        s->set_volume((container ? container->VolumeMultiplierForStreams() : 1.0f) * v);
}

void AudioStream::SetMute(bool m) {
    mute_self = m;
    if (Platform::AudioSource* s = src.get()) s->set_mute(m || (container && container->mute));
}

void AudioStream::SetPitch(float p) {
    pitch_self = p;
    ApplyPitch();
}

void AudioStream::ApplyPitch() {
    Platform::AudioSource* s = src.get();
    if (!s) return;
    // With scaling on, a pitch of 1.2 at time scale 0.5 plays at 0.6. A sound that ignores the
    // listener pause keeps its own pitch.
    const bool scaled = container && container->handle_time_scale && !s->ignoreListenerPause();
    s->set_pitch(scaled ? pitch_self * Platform::Time::timeScale() : pitch_self);
}

void AudioStream::SetLoops(int n) {
    Platform::AudioSource* s = src.get();
    if (sequence_playing) {
        if (s) s->set_loop(false);
        // The count includes the pass in progress: 3 set midway plays the rest of this pass and
        // two more.
        sequence_playing->repeats = n;
        return;
    }
    if (n >= 2) {
        LogClip(
            "Set repetitions not supported for started single play. Try set number of "
            "repetitions before Start playback.",
            true);
        return;
    }
    // 0 and 1 both let the current pass run out. A play started as looping has no monitor yet, so
    // one is needed to notice the end.
    if (n >= 0) {
        if (s) s->set_loop(false);
        StartSoundStopMonitor();
    } else {
        if (s) s->set_loop(true);
        KillSoundStopMonitor();
    }
}

void AudioStream::SetOutputMixerGroup(std::shared_ptr<Platform::AudioMixerGroup> g) {
    if (Platform::AudioSource* s = src.get()) s->set_outputAudioMixerGroup(std::move(g));
}

// --- Reading ---

float AudioStream::GetTimeLeft() const {
    if (!playing) return 0.1f;
    if (sequence_playing) return sequence_playing->length;
    const Platform::AudioSource* s = src.get();
    if (!s || !s->clip()) return 0;
    // A sound standing still (pitch 0) answers what is left of its clip at normal speed, so
    // fades limited by it and waits on it stay finite.
    const float rate = std::abs(pitch_self) > 1e-6f ? std::abs(pitch_self) : 1.0f;
    // A 10 s clip at position 4 s with pitch 2 has 3 s left.
    return std::max(0.0f, (s->clip()->length() - s->time()) / rate);
}

float AudioStream::GetLength() const {
    if (sequence_playing) return sequence_playing->length;
    const Platform::AudioSource* s = src.get();
    if (!s || !s->clip()) return 0;
    const float rate = std::abs(pitch_self) > 1e-6f ? std::abs(pitch_self) : 1.0f;
    return s->clip()->length() / rate;
}

bool AudioStream::IsPlayingClip(const std::string& clip_name, bool searchInWholeSequence) const {
    if (!playing) return false;
    if (searchInWholeSequence && sequence_playing) {
        for (const Clip& c : sequence_playing->clips)
            if (c && EqualsIgnoreCase(c->name(), clip_name)) return true;
        return false;
    }
    return EqualsIgnoreCase(GetClipName(), clip_name);
}

bool AudioStream::IsAttachedTo(const Platform::GameObject* object) const {
    const Platform::AudioSource* s = src.get();
    return s && object && s->gameObject() == object;
}

std::string AudioStream::GetClipName() const {
    const Platform::AudioSource* s = src.get();
    if (!s || !s->clip()) return "";
    return s->clip()->name();
}

// --- End detection ---

void AudioStream::StartSoundStopMonitor() {
    if (sound_stop_monitor.IsRunning()) return;
    sound_stop_monitor = RoutineRunner::Start(StopMonitor(weak_from_this()), false);
}

void AudioStream::KillSoundStopMonitor() {
    if (sound_stop_monitor) RoutineRunner::Stop(sound_stop_monitor);
    sound_stop_monitor = {};
}

Platform::Routine AudioStream::StopMonitor(std::weak_ptr<AudioStream> self) {
    co_yield std::make_shared<WaitForEndAudio>(self);
    std::shared_ptr<AudioStream> st = self.lock();
    if (!st) co_return;
    st->sound_stop_monitor = {};  // the routine ends here; Stop must not stop it from inside
    st->CompleteStream();
}

// --- Fades ---

void AudioStream::SetSmoothVolume(float duration, float target, Action callback) {
    // A new fade replaces the running one, whose callback is then not called.
    if (smooth_volume_change_action) RoutineRunner::Stop(smooth_volume_change_action);
    smooth_volume_change_action = {};
    if (duration > 0) {
        smooth_volume_change_action =
            RoutineRunner::Start(SmoothVolume(weak_from_this(), duration,
                                              std::clamp(target, 0.0f, 1.0f), std::move(callback)),
                                 false);
        return;
    }
    // Without a duration the callback runs before this method returns, so a fading stop of 0 s has
    // already stopped the sound on return.
    SetVolume(target);
    if (callback) callback();
}

Platform::Routine AudioStream::SmoothVolume(std::weak_ptr<AudioStream> self, float duration,
                                            float target, Action callback) {
    float rate = -1;
    while (true) {
        std::shared_ptr<AudioStream> st = self.lock();
        if (!st) co_return;
        // The speed is fixed on the first step from the volume at that moment: going from 1 to 0
        // over 2 s is 0.5 per second, or 0.01 in a 0.02 s frame.
        if (rate < 0) rate = std::abs(st->volume_self - target) / duration;
        // Exact comparison works because the last step assigns the target itself. The callback
        // therefore comes one step after the volume gets there.
        if (st->volume_self == target) {
            // Cleared before the callback, because the one passed by the fading Stop calls Stop,
            // which would otherwise stop this routine from inside.
            st->smooth_volume_change_action = {};
            if (callback) callback();
            co_return;
        }
        const Platform::AudioSource* s = st->src.get();
        const float dt = s && s->ignoreListenerPause() ? Platform::Time::unscaledDeltaTime()
                                                       : Platform::Time::deltaTime();
        const float step = rate * dt;
        const float gap = target - st->volume_self;
        // A step within float rounding of the target lands on it, so the fade always ends.
        st->SetVolume(std::abs(gap) <= step * 1.001f ? target
                                                     : st->volume_self + (gap > 0 ? step : -step));
        st.reset();
        co_yield nullptr;
    }
}

// --- Stopping ---

void AudioStream::Stop(float fade_duration) {
    if (!playing) return;
    Platform::AudioSource* s = src.get();
    if (!s) {
        Stop();
        return;
    }
    // The fade is cut to the time left so that it isn't longer than the sound: 2 s asked with 0.5
    // s left fades in 0.5 s.
    if (!s->loop()) fade_duration = std::min(fade_duration, GetTimeLeft());
    const std::weak_ptr<AudioStream> self = weak_from_this();
    SetSmoothVolume(fade_duration, 0, Action([self] {
                        if (std::shared_ptr<AudioStream> st = self.lock()) st->Stop();
                    }));
}

void AudioStream::Stop() {
    // A repeated Stop does nothing. A stop listener that calls Stop again also returns here, since
    // playing is already false by then.
    if (!playing) return;
    const std::shared_ptr<AudioStream> keep = shared_from_this();  // may leave its group here
    if (smooth_volume_change_action) RoutineRunner::Stop(smooth_volume_change_action);
    smooth_volume_change_action = {};
    if (sequence_playing && sequence_playing->routine)
        RoutineRunner::Stop(sequence_playing->routine);
    sequence_playing.reset();
    // A stream whose source is not on the group's parent object leaves the group; one that is on
    // it stays.
    if (container && !IsAttachedTo(container->src_parent.get())) container->UnbindStream(this);
    KillSoundStopMonitor();
    playing = false;
    paused = false;
    if (Platform::AudioSource* s = src.get()) {
        LogClip("Stopped");
        s->Stop();
        s->set_clip(nullptr);
    } else {
        KeldaDebugExtensions::Log(KeldaDebug::Audio, "Stop is called on null AudioSource");
    }
    // An interrupted play drops its completion listeners uncalled. Stop listeners run last, when
    // the stream already reads as stopped.
    OnComplete.Clear();
    OnStop.InvokeAndClear();
}

void AudioStream::CompleteStream() {
    if (!playing) return;
    const std::shared_ptr<AudioStream> keep = shared_from_this();
    // The list is copied because Stop clears it. At a natural end the stop listeners thus run
    // first, and these find the handles already unbound.
    std::vector<Action> complete = OnComplete.GetInvocationList();
    LogClip("Completed");
    Stop();
    for (const Action& action : complete) {
        // An exception from one listener is logged and the remaining ones still run.
        try {
            action();
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), "Audio On Complete");
        }
    }
}

void AudioStream::Pause(bool pause) {
    Platform::AudioSource* s = src.get();
    if (!s) {
        Platform::Debug::LogError("Pause is called on null AudioSource");
        return;
    }
    if (!playing) {
        Platform::Debug::LogError("Pause is called on non-playing AudioStream");
        return;
    }
    // A paused stream still counts as playing, so its handles stay bound. Asking for the state it
    // is already in does nothing.
    if (paused == pause) return;
    paused = pause;
    if (pause)
        s->Pause();
    else
        s->UnPause();
}

void AudioStream::OnGroupVolume(float volume) {
    if (Platform::AudioSource* s = src.get()) s->set_volume(volume_self * volume);
}

void AudioStream::LogClip(const std::string& msg, bool error) const {
    if (!error && !KeldaSettings::Get().audio_controller_debug) return;
    const Platform::AudioSource* s = src.get();
    const std::string line = "Audio: " + (s ? s->gameObject()->name() : "source is missing") +
                             " [" + GetClipName() + "] " + msg;
    if (error)
        Platform::Debug::LogError(line);
    else
        Platform::Debug::Log(line);
}

}  // namespace Kelda::Audio
