// PauseSceneLoadingToConsent.h: the waiter that stands for the consent dialog while it is on
// screen: done once the user has answered, at which point the ads manager is created.
#pragma once

#include <functional>
#include <string>

namespace Kelda::ADS {

class PauseSceneLoadingToConsent {
public:
    static constexpr const char* identifier = "ConsentDialog";
    static constexpr float progress = 0.2f;

    explicit PauseSceneLoadingToConsent(std::function<void()> onDone)
        : onDone_(std::move(onDone)) {}

    bool isDone() const { return done_; }
    bool keepWaiting() const { return !done_; }
    std::string bytesProgressText() const { return {}; }

    // The consent dialog's completion: marks the waiter done and runs the manager's creation.
    void OnConsent() {
        if (done_) return;
        done_ = true;
        if (onDone_) onDone_();
    }

private:
    std::function<void()> onDone_;
    bool done_ = false;
};

}  // namespace Kelda::ADS
