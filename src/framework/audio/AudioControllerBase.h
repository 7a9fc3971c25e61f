// AudioControllerBase.h: the framework audio engine's static front: the groups, the listener's
// master volume and pause, the entry points that turn clips or sound names into play requests,
// and the reaction to scene transitions (effects and voice stop while the screen is dark; new
// sounds are refused until the next scene is more than half loaded).
//
// Start-up happens on first use, and again when the engine the groups were built under has
// gone (their persistent source objects died with it). Stored preference: "KeldaMainVolume"
// (float, default 1).
//
// Sound names are looked up through localization (LocalizationManager::GetSound): the clips of
// the current language first ("sounds/MultiLanguage/<Language>/"), then the clips every
// language shares ("sounds/NonLanguage/"), so a voice line plays in the player's language and
// a language switch changes which clip a name plays. Main thread only.
//
// Connecting it: the scene loader raises SceneTransitionEvents (framework/core); localization's
// start-up (InitLocalization) creates the clip storage before the first sound is asked for.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/AudioHandler.h"
#include "framework/audio/AudioStreamContainer.h"

namespace Kelda::Audio {

class AudioControllerBase {
public:
    static constexpr const char* kMainVolumeKey = "KeldaMainVolume";
    static constexpr const char* kPauseToken = "||";

    static AudioHandler Play(std::vector<Clip> clips);
    static AudioHandler Play(const std::vector<std::string>& names);
    static AudioHandler Play(std::initializer_list<std::string> names) {
        return Play(std::vector<std::string>(names));
    }
    static AudioHandler Play(const std::string& name) {
        return Play(std::vector<std::string>{name});
    }
    static AudioHandler PlayRandom(const std::vector<std::string>& names);
    static AudioHandler PlayRandom(const std::vector<Clip>& clips);
    static PlayingSound PlayMusic(const std::string& name, float volume, bool loop);
    static PlayingSound PlayMusic(Clip clip, float volume, bool loop);
    static PlayingSound PlayVoice(const std::string& name, float volume_override, bool loop);

    static void SetVolume(float volume, bool save_prefs);
    static float GetVolume();
    static bool IsMuted() { return GetVolume() == 0.0f; }
    static void Mute(bool main_mute, bool save_prefs) { SetVolume(main_mute ? 0 : 1, save_prefs); }
    static void Pause(bool param);
    static bool IsPaused();
    static void SetSoundsVolume(float volume, bool save);
    static void SetMusicVolume(float volume, bool save);
    static void MuteAllStreams(bool mute, bool save);
    static void EnableSounds(bool enable, bool save) { MuteAllStreams(!enable, save); }
    static int StopSound(const std::string& name, float fade_duration = 0);
    static void Release(bool leave_music);
    static void ReleaseLeaveMusic();
    static void ReleaseOnChangeScene(bool enabled);
    static bool IsValidPlay();
    static AudioStreamContainer* GetGroup(int index);
    static std::vector<AudioStreamContainer*> GetGroups();
    static std::vector<AudioStreamContainer*> GetGroups(bool music_like);
    // The clip of that name in the current language, else the language-independent one; null
    // (logged by localization) when neither exists.
    static Clip GetSound(const std::string& name);
    static bool IsEnabledSounds();
    static bool IsSoundPlaying(const std::string& name, bool searchInWholeSequence);

    // True when the listener volume is below 0.01: what the ads read to play muted.
    static bool AdsMuteSounds();

    // Builds the groups now if they do not exist (the game's start-up calls it).
    static void EnsureStarted();
    // Forgets the groups and transition state (tests; a new engine).
    static void ResetForTests();

private:
    static void OnScreenObscured();
    static void OnLoadProgressChange(float progress);
};

}  // namespace Kelda::Audio
