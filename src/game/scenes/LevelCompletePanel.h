// LevelCompletePanel.h: building the popup "level_complete": a panel with the pack's picture
// and name, the level, the points, the category's name and progress bar with its prize coin,
// the bonus-word line with its coin, and the buttons to the next level and back to the game.
//
// The tree it adds under the popup layer: "level_complete" > "dim", "panel" > "picture",
// "pack_name", "level", "points_caption", "points", "category", "bar" > "fill", "prize_coin",
// "bonus", "bonus_coin", "Back", "Next". Every number comes from MenuLayout.h.
#pragma once

namespace Platform {
class GameObject;
}

namespace Orlune {
class LevelCompletePopup;
}

namespace Wordwheel::Scenes {

struct GameSprites;

Orlune::LevelCompletePopup* BuildLevelCompletePopup(Platform::GameObject* layer,
                                                    const GameSprites& sprites);

}  // namespace Wordwheel::Scenes
