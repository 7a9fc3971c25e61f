// AudioControllerBase.cpp: start-up, the groups, listener volume and pause, requests from sound
// names (looked up through localization) with pause tokens, and the transition reaction.
#include "framework/audio/AudioControllerBase.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "framework/ads/AdsInterop.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/SceneTransitionEvents.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Random.h"

namespace Kelda::Audio {
namespace {

// Keeps one process-wide state behind S() and serves every static call from it. EnsureStarted
// builds the groups and restores the listener's volume when they are missing or their engine
// objects have gone, and the calls that need groups pass through it first. Play turns clips or
// names into a request that the caller configures and starts, while volume, mute and stop calls
// loop over the containers GetGroups selects. Scene transition events stop the groups that are not
// music-like and switch valid_play, which IsValidPlay reports.
struct ControllerState {
    std::vector<std::unique_ptr<AudioStreamContainer>> groups;
    bool started = false;
    // False from the moment the screen is dark until the load progress exceeds 0.5.
    bool valid_play = true;
    // Follows the stored volume, not a temporary one: SetVolume without saving leaves it alone.
    bool adsMuteSounds = false;
    // Survives a rebuild of the groups, so EnsureStarted does not attach the listeners again.
    bool transitionAttached = false;
};

// Created on first use, so the order in which static objects are initialised does not matter. Its
// address also serves as the owner of the transition listeners.
ControllerState& S() {
    static ControllerState s;
    return s;
}

// "||0.5" → 0.5, read the same way whatever the process locale (a decimal comma locale must not
// turn a pause into 0).
bool ParsePause(std::string_view text, float& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text refuses the whole token: "0.5s" gives false and leaves out untouched, rather
    // than reading as 0.5.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// One container whose source parent has gone is enough to have the whole set rebuilt.
bool GroupsAlive() {
    ControllerState& s = S();
    if (!s.started) return false;
    for (const auto& g : s.groups)
        if (!g->src_parent) return false;
    return true;
}

}  // namespace

// --- Start-up ---

void AudioControllerBase::EnsureStarted() {
    // The usual way out once running, which lets the other methods call this freely.
    if (GroupsAlive()) return;
    ControllerState& s = S();
    s.groups.clear();
    s.started = true;
    s.valid_play = true;
    const float volume = Platform::PlayerPrefs::GetFloat(kMainVolumeKey, 1.0f);
    Platform::AudioListener::set_volume(volume);
    Platform::AudioListener::set_pause(false);
    // A volume of 0.005 counts as silent here, although it is not exactly 0.
    s.adsMuteSounds = volume < 0.01f;
    // A silent game keeps its ads silent too.
    ADS::AdsInterop::set_muteSounds(s.adsMuteSounds);
    // A group's position in the settings becomes its id in GetGroup and also selects its default
    // name.
    const auto& settings = KeldaSettings::Get().audio_groups;
    for (size_t i = 0; i < settings.size(); ++i)
        s.groups.push_back(std::make_unique<AudioStreamContainer>(
            AudioGroupSettings::GetDefaultNameGroup(static_cast<int>(i)), settings[i]));
    if (!s.transitionAttached) ReleaseOnChangeScene(true);
}

// Detaching also clears transitionAttached, so the next EnsureStarted attaches the listeners
// afresh.
void AudioControllerBase::ResetForTests() {
    ControllerState& s = S();
    ReleaseOnChangeScene(false);
    s.groups.clear();
    s.started = false;
    s.valid_play = true;
    s.adsMuteSounds = false;
}

void AudioControllerBase::ReleaseOnChangeScene(bool enabled) {
    ControllerState& s = S();
    // Static, so the objects removed below are the same ones an earlier call added.
    static const SafeEvent<void()>::Listener obscured(&s, 1, [] { OnScreenObscured(); });
    static const SafeEvent<void(float)>::Listener progress(
        &s, 2, [](float p) { OnLoadProgressChange(p); });
    // Removing before adding keeps a repeated call with true from attaching the listeners twice,
    // which would run each reaction twice.
    SceneTransitionEvents::OnScreenObscured() -= obscured;
    SceneTransitionEvents::OnLoadProgressChange() -= progress;
    // EnsureStarted reads this flag when it rebuilds the groups, so turning the reaction off lasts
    // only until the next rebuild.
    s.transitionAttached = enabled;
    if (!enabled) return;
    SceneTransitionEvents::OnScreenObscured() += obscured;
    SceneTransitionEvents::OnLoadProgressChange() += progress;
}

void AudioControllerBase::OnScreenObscured() {
    for (AudioStreamContainer* g : GetGroups(false)) {
        // The loop runs over a copy because stopping a stream may change the group's own list.
        const auto copy = g->elements();
        for (const auto& stream : copy) stream->Stop();
    }
    S().valid_play = false;
}

void AudioControllerBase::OnLoadProgressChange(float progress) {
    // Exactly 0.5 still refuses sounds. A progress report that falls back to 0.5 or lower closes
    // the gate again.
    S().valid_play = progress > 0.5f;
}

// Reopens the gate itself when no level is loading. Without that, a load that ended before
// reporting more than 0.5 would leave sounds refused.
bool AudioControllerBase::IsValidPlay() {
    ControllerState& s = S();
    if (!s.valid_play && !SceneTransitionEvents::IsLoadingLevel()) s.valid_play = true;
    return s.valid_play;
}

// --- Requests ---

AudioHandler AudioControllerBase::Play(std::vector<Clip> clips) {
    EnsureStarted();
    if (clips.empty()) {
        KeldaDebugExtensions::Error(KeldaDebug::Audio,
                                    "ArgumentNull - AudioClips can not be empty!");
        return AudioHandler();
    }
    if (!clips.front()) {
        KeldaDebugExtensions::Error(KeldaDebug::Audio,
                                    "You're trying to play a NULL AudioClip! Check it.");
        return AudioHandler();
    }
    return AudioHandler(std::move(clips));
}

AudioHandler AudioControllerBase::Play(const std::vector<std::string>& names) {
    EnsureStarted();
    if (names.empty()) {
        KeldaDebugExtensions::Error(KeldaDebug::Audio,
                                    "ArgumentNull - Audio clip names can not be empty!");
        return AudioHandler();
    }
    // A single name skips the pause handling, so even one starting with "||" is looked up as a
    // sound. If no clip is found, the request is empty.
    if (names.size() == 1) {
        Clip clip = GetSound(names.front());
        return clip ? AudioHandler({clip}) : AudioHandler();
    }
    // intervals[i] is the silence before clips[i]. For "a", "||0.5", "||0.25", "b", "||1" the
    // clips are a and b, and the intervals 0, 0.75 and 1.
    std::vector<Clip> clips;
    std::vector<float> intervals;
    float sum = 0;
    for (const std::string& name : names) {
        if (name.rfind(kPauseToken, 0) == 0) {
            float pause = 0;
            // The 2 is the length of kPauseToken and must change with it. A token whose number
            // cannot be read adds no pause, but is still not treated as a sound name.
            if (ParsePause(std::string_view(name).substr(2), pause)) sum += pause;
            continue;
        }
        Clip clip = GetSound(name);
        if (!clip) continue;  // its pause carries over to the next clip found
        // Pushed together with the clip and before the reset, so both lists stay in step.
        intervals.push_back(sum);
        clips.push_back(std::move(clip));
        sum = 0;
    }
    if (clips.empty()) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        KeldaDebugExtensions::Error(KeldaDebug::Audio,
                                    "No sound was found for a queue! Sound Names: " + list);
        return AudioHandler();
    }
    // A pause after the last clip makes the interval list one longer than the clip list.
    if (sum > 0) intervals.push_back(sum);
    AudioHandler request(std::move(clips));
    request.Intervals(std::move(intervals));
    return request;
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<std::string>& names) {
    // An empty list goes to Play for its error message, since there would be no element to pick.
    // Below, the index is valid only as long as Range leaves out its upper bound.
    if (names.empty()) return Play(names);
    return Play(
        names[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(names.size())))]);
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<Clip>& clips) {
    if (clips.empty()) return Play(clips);
    return Play(std::vector<Clip>{
        clips[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(clips.size())))]});
}

PlayingSound AudioControllerBase::PlayMusic(const std::string& name, float volume, bool loop) {
    return Play(name)
        .Group(AudioGroupSettings::MUSIC)
        .Volume(volume)
        .AllowDuplicate(false)
        .Loop(loop)
        .Start();
}

PlayingSound AudioControllerBase::PlayMusic(Clip clip, float volume, bool loop) {
    return Play(std::vector<Clip>{std::move(clip)})
        .Group(AudioGroupSettings::MUSIC)
        .Volume(volume)
        .AllowDuplicate(false)
        .Loop(loop)
        .Start();
}

PlayingSound AudioControllerBase::PlayVoice(const std::string& name, float volume_override,
                                            bool loop) {
    return Play(name)
        .Group(AudioGroupSettings::VOICE)
        .Volume(volume_override)
        .AllowDuplicate(false)
        .Loop(loop)
        .Start();
}

// --- Listener ---

void AudioControllerBase::SetVolume(float volume, bool save_prefs) {
    EnsureStarted();
    Platform::AudioListener::set_volume(volume);
    // An unsaved change affects the listener alone: the ads keep their mute setting, and the next
    // start-up returns to the stored volume.
    if (!save_prefs) return;
    Platform::PlayerPrefs::SetFloat(kMainVolumeKey, volume);
    S().adsMuteSounds = volume < 0.01f;
    ADS::AdsInterop::set_muteSounds(S().adsMuteSounds);
}

float AudioControllerBase::GetVolume() {
    // Start-up applies the stored volume, so it must come before the listener is read.
    EnsureStarted();
    return Platform::AudioListener::volume();
}

// Does not start the engine, so it answers false until the stored volume has been read.
bool AudioControllerBase::AdsMuteSounds() {
    return S().adsMuteSounds;
}

void AudioControllerBase::Pause(bool param) {
    // Start-up clears the listener's pause, so it has to run first; otherwise a later first use of
    // the engine would undo this pause.
    EnsureStarted();
    Platform::AudioListener::set_pause(param);
}

bool AudioControllerBase::IsPaused() {
    return Platform::AudioListener::pause();
}

// --- Groups ---

void AudioControllerBase::SetSoundsVolume(float volume, bool save) {
    for (AudioStreamContainer* g : GetGroups(false)) g->SetVolume(volume, save);
}

void AudioControllerBase::SetMusicVolume(float volume, bool save) {
    for (AudioStreamContainer* g : GetGroups(true)) g->SetVolume(volume, save);
}

void AudioControllerBase::MuteAllStreams(bool mute, bool save) {
    for (AudioStreamContainer* g : GetGroups()) g->Mute(mute, save);
}

// Asks every group, as the same name may be playing in several, and adds up what they report.
int AudioControllerBase::StopSound(const std::string& name, float fade_duration) {
    int count = 0;
    for (AudioStreamContainer* g : GetGroups()) count += g->StopSound(name, fade_duration);
    return count;
}

void AudioControllerBase::Release(bool leave_music) {
    if (leave_music) {
        ReleaseLeaveMusic();
        return;
    }
    for (AudioStreamContainer* g : GetGroups()) g->StopSounds(0);
}

void AudioControllerBase::ReleaseLeaveMusic() {
    for (AudioStreamContainer* g : GetGroups(false)) g->StopSounds(0);
}

// The container belongs to the controller's state. A rebuild in EnsureStarted or a call to
// ResetForTests destroys it, so fetch the pointer again rather than keeping it.
AudioStreamContainer* AudioControllerBase::GetGroup(int index) {
    EnsureStarted();
    auto& groups = S().groups;
    if (index < 0 || static_cast<size_t>(index) >= groups.size()) {
        KeldaDebugExtensions::Error(KeldaDebug::Audio,
                                    "There is no audio group with id " + std::to_string(index));
        return nullptr;
    }
    return groups[static_cast<size_t>(index)].get();
}

std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups() {
    EnsureStarted();
    std::vector<AudioStreamContainer*> out;
    for (const auto& g : S().groups) out.push_back(g.get());
    return out;
}

std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups(bool music_like) {
    std::vector<AudioStreamContainer*> out;
    for (AudioStreamContainer* g : GetGroups())
        if (g->IsMusicLike() == music_like) out.push_back(g);
    return out;
}

bool AudioControllerBase::IsEnabledSounds() {
    // Compares with exactly 0, so a volume of 0.005 still counts as enabled here even though
    // AdsMuteSounds treats it as silent.
    if (GetVolume() == 0.0f) return false;
    // One unmuted group is enough for true; with no groups configured the answer is false.
    for (AudioStreamContainer* g : GetGroups())
        if (!g->IsMuted()) return true;
    return false;
}

bool AudioControllerBase::IsSoundPlaying(const std::string& name, bool searchInWholeSequence) {
    for (AudioStreamContainer* g : GetGroups())
        if (g->IsSoundPlaying(name, searchInWholeSequence)) return true;
    return false;
}

// --- Clips ---

Clip AudioControllerBase::GetSound(const std::string& name) {
    return Localization::LocalizationManager::GetSound(name);
}

}  // namespace Kelda::Audio
