// ISceneOffer.h: what the scene loader asks between two scenes: an object that may act on the way
// (show a full-screen ad, open its own offer scene, change a policy) and answers how it did.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace Kelda::SceneManagement {

enum class OfferReply : int32_t {
    Skipped = 0,      // did nothing; the next offer is asked
    ShownNoAds = 1,   // redirected the transition to its own offer scene
    ShowWithAds = 2,  // started a full-screen ad; the transition waits for it to close
};

class ISceneOffer {
public:
    virtual ~ISceneOffer() = default;
    // Higher is asked first.
    virtual int32_t priority() const = 0;
    // An empty offer has nothing to do and is never registered.
    virtual bool IsEmpty() const = 0;
    // An invalid offer is dropped at the next check.
    virtual bool IsValid() const = 0;
    virtual OfferReply TryShow(const std::string& current_scene,
                               const std::string& target_scene) = 0;
    // The scenes the offer is about (after which it may act, or where its policy holds).
    virtual std::set<std::string> ScenesList() const { return {}; }
    // The offer's own scene ("" when it has none).
    virtual std::string offer_scene() const { return {}; }
};

}  // namespace Kelda::SceneManagement
