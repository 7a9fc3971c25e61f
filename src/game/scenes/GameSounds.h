// GameSounds.h: the game's sound catalogue (the effects and the music loop, language-independent
// clips in content/sounds/NonLanguage, their volumes, which loops at start) and the small helpers
// that connect parts to the sound manager.
//
// Connecting it (BuildGameScene):
//   BuildSoundManager(scene)            after the game controller, so the save file lists the
//                                       controller's document first
//   AddClickSound(button)               on every button the game builds (the framework's
//                                       ButtonClickSound: the settings' click through group FX)
//   AddAudioToggle(view, type)          the settings popup's switches over the audio groups
//   BuildSoundManager also joins the manager's two switches to the groups: muting FX or MUSIC
//   (a switch, or the stored choice at start) turns the manager's effects or music off too, so
//   both engines answer the same switches; both play through the one engine mixer, so the
//   listener's volume and pause govern both.
//   PlayThrough(manager)                -> wheel->playSound, coins->playSound, hooks.playSound
#pragma once

#include <functional>
#include <string>

#include "framework/audio/AudioToggle.h"
#include "platform/core/Scene.h"

namespace Platform {
class Button;
}
namespace Orlune {
class ImageToogle;
class SoundManager;
}  // namespace Orlune

namespace Wordwheel::Scenes {

inline constexpr const char* kButtonClickSoundId = "button-click";
inline constexpr const char* kMusicSoundId = "music";

// The sound manager with every sound the game plays. Its clips are the ones localization loaded
// at start-up (LocalizationManager::GetSound), so the framework's engine and the manager share
// one copy of each; localization must have started.
Orlune::SoundManager* BuildSoundManager(Platform::Scene scene);
// Gives the button the game's click.
void AddClickSound(Platform::Button* button);
// Makes the picture switch an audio switch of that kind. The picture shows "sound on"; the
// audio switch is on when the sound is muted, so the two read inverted.
void AddAudioToggle(Orlune::ImageToogle* view, Kelda::Audio::AudioToggle::Toggles type);
// Plays by id through the manager while it exists; silent after.
std::function<void(const std::string&)> PlayThrough(Orlune::SoundManager* manager);

}  // namespace Wordwheel::Scenes
