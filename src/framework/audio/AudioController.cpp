// AudioController.cpp: the game-side group operations and play shortcuts.
#include "framework/audio/AudioController.h"

namespace Kelda::Audio {

// Translates calls made with a StreamGroup into the base controller's numbered groups. Volume,
// mute and stop calls fetch the container through GetGroup and do nothing when it is null, while
// queries then answer 0 or false. The PlaySound overloads take another path: Play builds a
// request, the options are set on it, and Start comes last and gives the sound's handle.
void AudioController::SetStreamsVolume(StreamGroup group, float volume) {
    if (AudioStreamContainer* g = GetGroup(group)) g->SetVolume(volume, false);
}

// Reaches all groups of the chosen kind, music-like or not, rather than a single StreamGroup, and
// does not save the value.
void AudioController::SetStreamsVolume(float volume, bool is_music) {
    if (is_music)
        SetMusicVolume(volume, false);
    else
        SetSoundsVolume(volume, false);
}

void AudioController::MuteStreams(StreamGroup group, bool param, bool save_settings) {
    if (AudioStreamContainer* g = GetGroup(group)) g->Mute(param, save_settings);
}

// The flag is inverted because the group stores a mute: true unmutes. Only the MUSIC group is
// touched, not other groups that are music-like, and the choice is saved.
void AudioController::EnableMusic(bool param) {
    MuteStreams(StreamGroup::MUSIC, !param, true);
}

int AudioController::StopSound(const std::string& snd_name, StreamGroup group) {
    AudioStreamContainer* g = GetGroup(group);
    return g ? g->StopSound(snd_name, 0) : 0;
}

void AudioController::Release(StreamGroup group) {
    if (AudioStreamContainer* g = GetGroup(group)) g->StopSounds(0);
}

float AudioController::GetGroupVolume(StreamGroup group) {
    AudioStreamContainer* g = GetGroup(group);
    return g ? g->Volume() : 0.0f;
}

bool AudioController::IsSoundPlaying(const std::string& snd_name, StreamGroup group) {
    AudioStreamContainer* g = GetGroup(group);
    return g && g->IsSoundPlaying(snd_name, false);
}

PlayingSound AudioController::PlaySound(const std::string& name, StreamGroup group,
                                        float volume_override, bool loop) {
    return Play(name).Group(static_cast<int>(group)).Volume(volume_override).Loop(loop).Start();
}

// The clip is wrapped in a one-element list so that Play's own check applies: a null clip is
// logged there and yields an empty request.
PlayingSound AudioController::PlaySound(Clip clip, StreamGroup group, float volume_override,
                                        bool loop) {
    return Play(std::vector<Clip>{std::move(clip)})
        .Group(static_cast<int>(group))
        .Volume(volume_override)
        .Loop(loop)
        .Start();
}

PlayingSound AudioController::PlaySound(std::vector<Clip> clips, StreamGroup group,
                                        std::vector<float> intervals, float volume_override,
                                        bool loop) {
    return Play(std::move(clips))
        .Group(static_cast<int>(group))
        .Intervals(std::move(intervals))
        .Volume(volume_override)
        .Loop(loop)
        .Start();
}

PlayingSound AudioController::PlaySound(const std::vector<std::string>& names, StreamGroup group,
                                        float interval, float volume_override, bool loop) {
    AudioHandler request = Play(names);
    // One number is repeated for each name. With 0 or less nothing is added, and the pauses Play
    // took from "||" entries in the names stand alone.
    if (interval > 0) request.AddIntervals(std::vector<float>(names.size(), interval));
    return request.Group(static_cast<int>(group)).Volume(volume_override).Loop(loop).Start();
}

float AudioController::PlaySound(const std::string& name, StreamGroup group,
                                 Platform::AudioSource* custom_src, float volume_override,
                                 bool loop, float pitch, Action on_complete) {
    AudioHandler request = Play(name);
    request.Group(static_cast<int>(group)).Volume(volume_override).Loop(loop).Pitch(pitch);
    // The callback has to be attached before Start, which is the last call made on the request.
    if (on_complete) request.OnComplete(std::move(on_complete));
    return request.Start(custom_src).TimeLeft();
}

bool AudioController::IsMusicLikeGroup(StreamGroup group) {
    AudioStreamContainer* g = GetGroup(group);
    return g && g->IsMusicLike();
}

bool AudioController::IsSoloGroup(StreamGroup group) {
    AudioStreamContainer* g = GetGroup(group);
    return g && g->Solo();
}

bool AudioController::IsGroupSettingsMuted(StreamGroup group) {
    // The asked group's own mute is not read. A VOICE group that is not music-like reports the
    // mute of FX, and so does a group that does not exist, since IsMusicLikeGroup answers false
    // for it.
    AudioStreamContainer* g =
        GetGroup(IsMusicLikeGroup(group) ? StreamGroup::MUSIC : StreamGroup::FX);
    return g && g->IsMuted();
}

}  // namespace Kelda::Audio
