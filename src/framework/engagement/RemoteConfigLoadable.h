// RemoteConfigLoadable.h: the remote-config service's first fetch as a loadable of the scene
// loader, so a scene change keeps the screen dark while the fetch runs and the next scene opens
// with the fetched values (or, after a failed fetch, the cached ones).
//
// It only watches the service: done when the service is done, and the service is done after its
// first fetch attempt for the rest of the run, so once it has finished every later transition
// passes at once. The loader's time limit bounds each wait: a fetch that hangs is given up for
// that transition (Dispose) and the fetch itself goes on; the next transition waits again while
// it is still running.
//
// Connection, one line each:
// - RemoteConfig::UpdateWhileSceneLoading hands the one instance (Shared) to LoadableRegistry
//   for the next transition (the composition calls it at start-up, for the first one).
// - As a scene offer (priority 40, asked before any interstitial) the composition registers
//   Shared with the loader's offer types; each transition that changes scene while the fetch
//   runs puts it back on the loader's list. Empty (never registered) once the service is done.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "framework/core/ILoadable.h"
#include "framework/scenes/ISceneOffer.h"

namespace Kelda {

class RemoteConfigLoadable : public ILoadable,
                             public SceneManagement::ISceneOffer,
                             public std::enable_shared_from_this<RemoteConfigLoadable> {
public:
    // The one instance the loader and the offer list share.
    static std::shared_ptr<RemoteConfigLoadable> Shared();

    // --- ILoadable ---
    // The service's identifier ("Remote Config update" for the fetching service).
    std::string identifier() const override;
    bool isDone() const override;
    float progress() const override;
    std::unique_ptr<Platform::IEnumerator> GetEnumerator() override;
    // The loader stops waiting for it in this transition; the fetch goes on.
    void Dispose() override { givenUp_ = true; }
    static void ResetForTests() { Shared()->givenUp_ = false; }

    // --- ISceneOffer ---
    int32_t priority() const override { return 40; }
    bool IsEmpty() const override;
    bool IsValid() const override;
    // Joins the loadables of a transition that changes scene while the fetch runs; always
    // skipped, so the offers below it are asked as usual.
    SceneManagement::OfferReply TryShow(const std::string& current_scene,
                                        const std::string& target_scene) override;

private:
    bool givenUp_ = false;  // given up by the loader in the current transition
};

}  // namespace Kelda
