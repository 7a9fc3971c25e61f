// AudioController.h: the game-side front of the audio engine, addressing groups by StreamGroup.
#pragma once

#include <string>
#include <vector>

#include "framework/audio/AudioControllerBase.h"

namespace Kelda::Audio {

// Gives the base controller's group indexes names and offers play, volume, mute and stop calls
// that take them. The values are positions in the audio_groups settings from which the base builds
// its containers, so reordering either side without the other sends sounds to the wrong group.
// Everything is static, and the groups themselves are held by the base.
enum class StreamGroup : int { FX = 0, VOICE = 1, MUSIC = 2 };

class AudioController : public AudioControllerBase {
public:
    // Null, after a logged error, when the settings have no entry at this index, so callers test
    // the pointer. Declaring this overload hides the base's int version, which the
    // using-declaration below makes visible again.
    static AudioStreamContainer* GetGroup(StreamGroup group) {
        return AudioControllerBase::GetGroup(static_cast<int>(group));
    }
    using AudioControllerBase::GetGroup;

    static void SetStreamsVolume(StreamGroup group, float volume);
    // The same call with its arguments swapped. It does not clash with the bool overload, because
    // a scoped enum does not convert to bool.
    static void SetStreamsVolume(float volume, StreamGroup group) {
        SetStreamsVolume(group, volume);
    }
    static void SetStreamsVolume(float volume, bool is_music);
    static void MuteStreams(StreamGroup group, bool param, bool save_settings);
    static void EnableMusic(bool param);
    // This declaration hides the base's StopSound, and Release and IsSoundPlaying below do the
    // same to theirs. To stop a sound in all groups or with a fade, call it through
    // AudioControllerBase.
    static int StopSound(const std::string& snd_name, StreamGroup group);
    static void Release(StreamGroup group);
    static float GetGroupVolume(StreamGroup group);
    static float GetStreamVolume(StreamGroup group) { return GetGroupVolume(group); }
    static bool IsSoundPlaying(const std::string& snd_name, StreamGroup group);

    static PlayingSound PlaySound(const std::string& name, StreamGroup group,
                                  float volume_override = 1, bool loop = false);
    static PlayingSound PlaySound(Clip clip, StreamGroup group, float volume_override = 1,
                                  bool loop = false);
    static PlayingSound PlaySound(std::vector<Clip> clips, StreamGroup group,
                                  std::vector<float> intervals, float volume_override = 1,
                                  bool loop = false);
    // Takes a single interval for the whole queue, unlike the overload above, which takes a list
    // of them.
    static PlayingSound PlaySound(const std::vector<std::string>& names, StreamGroup group,
                                  float interval, float volume_override = 1, bool loop = false);
    // Started on the caller's source; answers the sound's time left.
    static float PlaySound(const std::string& name, StreamGroup group,
                           Platform::AudioSource* custom_src, float volume_override, bool loop,
                           float pitch, Action on_complete);

    static bool IsMusicLikeGroup(StreamGroup group);
    static bool IsSoloGroup(StreamGroup group);
    // Mute of MUSIC for a music-like group, else of FX.
    static bool IsGroupSettingsMuted(StreamGroup group);
};

}  // namespace Kelda::Audio
