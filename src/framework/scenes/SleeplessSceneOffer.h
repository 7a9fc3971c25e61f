// SleeplessSceneOffer.h: the keep-awake offer: at each transition it keeps the screen awake when
// the target scene is one of its scenes and lets it sleep after 60 seconds otherwise. It never
// takes part in the transition itself (it always skips), so the offers below it are still asked.
//
// Connection: the game registers SleeplessSceneOffer with SceneLoaderBase::RegisterOfferType;
// SetSleepTimeout is also used by the framework's pause panel. Main thread only.
#pragma once

#include <set>
#include <string>

#include "framework/scenes/ISceneOffer.h"

namespace Kelda::SceneManagement {

class SleeplessSceneBaseOffer : public ISceneOffer {
public:
    static constexpr int kSleepSeconds = 60;

    int32_t priority() const override { return 80; }
    // True for a game that never lets the screen sleep: the policy is then set once for good.
    virtual bool IsNeverSleepScreen() const { return false; }
    bool IsValid() const override;
    bool IsEmpty() const override;
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    bool IsNotSleep(const std::string& target_scene) const;
    std::set<std::string> ScenesList() const override = 0;

    // Never-sleep when true, else the screen sleeps after 60 seconds without a touch.
    static void SetSleepTimeout(bool neverSleep);
};

// The game's: the game scene keeps the screen awake.
class SleeplessSceneOffer : public SleeplessSceneBaseOffer {
public:
    std::set<std::string> slepless_scenes{"Main_Grid"};
    std::set<std::string> ScenesList() const override { return slepless_scenes; }
};

}  // namespace Kelda::SceneManagement
