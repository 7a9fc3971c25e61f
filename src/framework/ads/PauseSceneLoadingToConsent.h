// PauseSceneLoadingToConsent.h: the waiter that stands for the consent dialog while it is on
// screen at start-up. It is a loadable of the first scene transition, so the game stays behind
// the dark screen until the player has answered; the answer marks it done and runs the ads
// manager's creation.
//
// It waits without a time limit: the player may read the dialog as long as they like. Disposing
// it (the loader giving it up) lets the transition go on, and a later answer still creates the
// manager. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/ILoadable.h"

namespace Kelda::ADS {

class PauseSceneLoadingToConsent : public ILoadable,
                                   public std::enable_shared_from_this<PauseSceneLoadingToConsent> {
public:
    static constexpr const char* kIdentifier = "ConsentDialog";
    static constexpr float kProgress = 0.2f;

    explicit PauseSceneLoadingToConsent(std::function<void()> onConsent)
        : onConsent_(std::move(onConsent)) {}

    std::string identifier() const override { return kIdentifier; }
    bool isDone() const override { return done_; }
    float progress() const override { return kProgress; }
    std::string GetProgressBytesString() const override { return {}; }
    // One frame at a time while the dialog waits for its answer.
    std::unique_ptr<Platform::IEnumerator> GetEnumerator() override;
    void Dispose() override { done_ = true; }
    bool IsTimeLimited() const override { return false; }

    bool keepWaiting() const { return !done_; }
    bool answered() const { return answered_; }

    // The consent dialog's completion: marks the waiter done and runs the manager's creation,
    // once.
    void OnConsent();

private:
    std::function<void()> onConsent_;
    bool done_ = false;
    bool answered_ = false;
};

}  // namespace Kelda::ADS
