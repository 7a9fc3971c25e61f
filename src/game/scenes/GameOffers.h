// GameOffers.h: the game's scene offers and its rating prompt.
//
// RegisterGameOffers lists the offer types the scene loader creates at the first transition: the
// keep-awake offer (the game scene keeps the screen awake), the rating offer (an empty scene
// list here, so never registered), the remote values' first fetch (a scene change waits while it
// runs; never registered once it has finished) and the interstitial between scenes. main() calls it
// once before the framework starts.
//
// OfferRatingAfterLevel is the level-complete popup's rate hook: after game levels 4 and 6 it
// shows the rating dialog when the prompt's limits, pause and the network allow. ConnectRating
// chains it onto the controller's level-complete moment (the popup itself may call it instead).
#pragma once

#include <cstdint>

namespace Tessary {
class GameController;
}

namespace Wordwheel::Scenes {

void RegisterGameOffers();
// True when the dialog was shown.
bool OfferRatingAfterLevel(int32_t gameLevelNumber);
void ConnectRating(Tessary::GameController* controller);

}  // namespace Wordwheel::Scenes
