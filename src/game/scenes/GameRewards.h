// GameRewards.h: the rewarded-coins button on the game screen (beside the wheel, between the
// shuffle button and the extra-words indicator) and the "reward_ad_granted" popup, added to the
// popup manager's list.
#pragma once

namespace Platform {
class GameObject;
}
namespace Orlune {
class PopupManager;
class RewardAdButton;
}  // namespace Orlune

namespace Wordwheel::Scenes {

struct GameSprites;

namespace RewardLayout {
inline constexpr float kButtonCenterX = 118, kButtonCenterY = 1436;  // reference units, y down
inline constexpr int kCoinsToReward = 25;
}  // namespace RewardLayout

// `gameScreen` is the "game" screen's object; `popupLayer` the canvas's "Popups" layer.
Orlune::RewardAdButton* BuildRewardedCoins(Platform::GameObject* gameScreen,
                                           Platform::GameObject* popupLayer,
                                           const GameSprites& sprites,
                                           Orlune::PopupManager* popups);

}  // namespace Wordwheel::Scenes
