// GameSounds.h: the game's sound catalogue (the effects and the music loop in content/sounds,
// their volumes, which loops at start) and the small helpers that connect parts to the sound
// manager.
//
// Connecting it (BuildGameScene):
//   BuildSoundManager(scene)            after the game controller, so the save file lists the
//                                       controller's document first
//   AddClickSound(button)               on every button the game builds
//   PlayThrough(manager)                -> wheel->playSound, coins->playSound, hooks.playSound
#pragma once

#include <functional>
#include <string>

#include "platform/core/Scene.h"

namespace Platform {
class Button;
}
namespace Orlune {
class SoundManager;
}

namespace Wordwheel::Scenes {

inline constexpr const char* kSoundFolder = "sounds/";
inline constexpr const char* kButtonClickSoundId = "button-click";
inline constexpr const char* kMusicSoundId = "music";

// The sound manager with every sound the game plays, its clips loaded from the content folder.
Orlune::SoundManager* BuildSoundManager(Platform::Scene scene);
// Gives the button the game's click.
void AddClickSound(Platform::Button* button);
// Plays by id through the manager while it exists; silent after.
std::function<void(const std::string&)> PlayThrough(Orlune::SoundManager* manager);

}  // namespace Wordwheel::Scenes
