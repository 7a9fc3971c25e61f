// GameOffers.cpp: the offer types and the rating hook.
#include "game/scenes/GameOffers.h"

#include <memory>
#include <utility>

#include "framework/ads/InterstitialAdsOffer.h"
#include "framework/engagement/RateMeModule.h"
#include "framework/engagement/RateMeOffer.h"
#include "framework/engagement/RemoteConfigLoadable.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SleeplessSceneOffer.h"
#include "puzzle/model/GameController.h"

namespace Wordwheel::Scenes {

// Each entry pairs a type name with a factory that the scene loader can call later, so nothing but
// the table is set up here.
void RegisterGameOffers() {
    using Kelda::SceneManagement::SceneLoaderBase;
    SceneLoaderBase::RegisterOfferType("SleeplessSceneOffer", [] {
        return std::make_shared<Kelda::SceneManagement::SleeplessSceneOffer>();
    });
    SceneLoaderBase::RegisterOfferType("RateMeOffer",
                                       [] { return std::make_shared<Kelda::RateMeOffer>(); });
    // A scene change while the remote values' first fetch runs waits for it too.
    SceneLoaderBase::RegisterOfferType("RemoteConfigLoadable",
                                       [] { return Kelda::RemoteConfigLoadable::Shared(); });
    SceneLoaderBase::RegisterOfferType("InterstitialAdsOffer", [] {
        return std::make_shared<Kelda::ADS::InterstitialAdsOffer>();
    });
}

// Other levels return before the module is asked: level 5 gives false at once, level 6 gives
// whatever ShowDialogue answers.
bool OfferRatingAfterLevel(int32_t gameLevelNumber) {
    if (gameLevelNumber != 4 && gameLevelNumber != 6) return false;
    return Kelda::RateMeModule::ShowDialogue(true);
}

// Wraps the hook that is set at the time of the call, so it must run after that hook is assigned;
// a later assignment would drop the rating prompt. Calling it twice would ask twice.
void ConnectRating(Tessary::GameController* controller) {
    if (!controller) return;
    Tessary::GameControllerHooks& h = controller->hooks;
    auto before = std::move(h.showLevelCompletePopup);
    h.showLevelCompletePopup = [before = std::move(before)](const Tessary::LevelCompleteData& d) {
        // The earlier hook runs first, so the level-complete popup is requested before the rating
        // dialog.
        if (before) before(d);
        if (d.activeLevel && d.activeLevel->levelData)
            OfferRatingAfterLevel(d.activeLevel->levelData->GameLevelNumber);
    };
}

}  // namespace Wordwheel::Scenes
