// PauseSceneLoadingToConsent.cpp: the consent waiter's steps and its answer.
#include "framework/ads/PauseSceneLoadingToConsent.h"

namespace Kelda::ADS {
namespace {

// Continues while the waiter waits; Current is a plain one-frame wait.
class WaitSteps : public Platform::IEnumerator {
public:
    explicit WaitSteps(std::shared_ptr<PauseSceneLoadingToConsent> waiter)
        : waiter_(std::move(waiter)) {}
    bool MoveNext() override { return waiter_ && waiter_->keepWaiting(); }
    Platform::Yield& Current() override {
        current_ = nullptr;
        return current_;
    }

private:
    std::shared_ptr<PauseSceneLoadingToConsent> waiter_;
    Platform::Yield current_;
};

}  // namespace

std::unique_ptr<Platform::IEnumerator> PauseSceneLoadingToConsent::GetEnumerator() {
    return std::make_unique<WaitSteps>(shared_from_this());
}

void PauseSceneLoadingToConsent::OnConsent() {
    if (answered_) return;
    answered_ = true;
    done_ = true;
    if (onConsent_) onConsent_();
}

}  // namespace Kelda::ADS
