// SoundManager.h: plays the game's sound effects and looping music by string id, one temporary
// audio source per playing sound, and keeps the two switches (music on, sound effects on) in the
// save file under "sound_manager".
//
// Ownership: each playback's audio source lives on its own child object "sound_<id>" of the
// manager; the manager creates it, destroys it when a one-shot sound has ended (the first frame
// after) or when a sound is stopped, and its lists hold Refs. Clips are shared assets
// (std::shared_ptr) held by the catalogue.
//
// A switch change is written to the save file at once, not only at the next pause: a crash or a
// killed app must not bring a switched-off music back.
//
// Connecting it (the game scene's composition), each one line:
//   manager->soundInfos                 the catalogue: effects by id, music marked to loop
//   wheel->playSound                    -> Play(id)          ("letter-selected")
//   coinController->playSound           -> Play(id)          ("coins-awarded")
//   controller hooks.playSound          -> Play(id)          (word outcomes, "hint-used")
//   a ButtonSound on every button       -> Play(its soundId) (the click)
//   the settings popup's switches       -> SetSoundTypeOnOff(type, on); reads IsMusicOn(),
//                                          IsSoundEffectsOn()
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "shell/ISaveable.h"
#include "shell/SingletonComponent.h"

namespace Orlune {

enum class SoundType { SoundEffect = 0, Music = 1 };

struct SoundInfo {
    std::string id;
    std::shared_ptr<Platform::AudioClip> audioClip;
    SoundType type = SoundType::SoundEffect;
    bool playAndLoopOnStart = false;  // loops from the start, and again whenever switched on
    float clipVolume = 1;             // 0 to 1
};

struct PlayingSound {
    SoundInfo soundInfo;
    Platform::Ref<Platform::AudioSource> audioSource;  // on the manager's "sound_<id>" child
};

class SoundManager : public SingletonComponent<SoundManager>, public ISaveable {
public:
    // --- Set in the scene ---
    std::vector<SoundInfo> soundInfos;  // the catalogue of playable sounds

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- Playing ---
    void Play(const std::string& id) { Play(id, false, 0); }
    // Plays the first catalogue entry with this id; `playDelay` in seconds. Unknown ids are
    // logged; a switched-off type ignores the request.
    void Play(const std::string& id, bool loop, float playDelay);
    // Stops every playing instance of the id, one-shot and looping.
    void Stop(const std::string& id);
    // Stops every playing sound of the type.
    void Stop(SoundType type);

    // --- Switches (the settings popup) ---
    // Switching on starts the type's sounds marked to loop; switching off stops its sounds. A
    // change is saved at once; setting the value a switch already has does nothing.
    void SetSoundTypeOnOff(SoundType type, bool isOn);
    bool IsMusicOn() const { return isMusicOn_; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn_; }

    // --- Save ---
    static constexpr const char* kSaveId = "sound_manager";
    std::string SaveId() override { return kSaveId; }
    SaveMap Save() override;  // {"is_music_on": bool, "is_sound_effects_on": bool}
    // Reads the stored switches; false (switches untouched) when nothing is stored.
    bool LoadSave();

    // --- What is playing (diagnostics and tests) ---
    const std::vector<PlayingSound>& playingAudioSources() const { return playingAudioSources_; }
    const std::vector<PlayingSound>& loopingAudioSources() const { return loopingAudioSources_; }

private:
    void PlayAtStart(SoundType type);
    static void StopAllSounds(const std::string& id, std::vector<PlayingSound>& playingSounds);
    static void StopAllSounds(SoundType type, std::vector<PlayingSound>& playingSounds);
    const SoundInfo* GetSoundInfo(const std::string& id) const;
    Platform::AudioSource* CreateAudioSource(const std::string& id);
    bool& SwitchOf(SoundType type) {
        return type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
    }

    std::vector<PlayingSound> playingAudioSources_;
    std::vector<PlayingSound> loopingAudioSources_;
    bool isMusicOn_ = true;
    bool isSoundEffectsOn_ = true;
    Platform::Ref<class SaveManager> saveManager_;
};

}  // namespace Orlune
