// GameFortune.h: the fortune wheel in the game: the "fortune" popup (wheel, pointer, spin and
// close buttons, spin markers, the locked countdown), the home screen's wheel button with its
// countdown, and the menu side of the wheel (the countdown set up at start, the wheel opening
// by itself at start once the wait is over and a level has been completed).
#pragma once

namespace Platform {
class GameObject;
}
namespace Orlune {
class FortunePopup;
class PopupManager;
class RewardAdGrantedPopup;
class ScreenManager;
}  // namespace Orlune

namespace Wordwheel::Scenes {

struct GameSprites;

inline constexpr const char* kFortunePopupId = "fortune";

// `home` is the "main" screen's object, `popupLayer` the canvas's "Popups" layer, `reward` the
// "reward_ad_granted" popup the prizes are shown with.
Orlune::FortunePopup* BuildFortune(Platform::GameObject* home, Platform::GameObject* popupLayer,
                                   const GameSprites& sprites, Orlune::PopupManager* popups,
                                   Orlune::ScreenManager* screens,
                                   Orlune::RewardAdGrantedPopup* reward);

}  // namespace Wordwheel::Scenes
