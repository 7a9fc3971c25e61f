// RemoteConfigLoadable.cpp: waiting for the remote-config service's first fetch between scenes.
#include "framework/engagement/RemoteConfigLoadable.h"

#include <algorithm>

#include "framework/engagement/RemoteConfig.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace Kelda {
namespace {

bool ServiceDone() {
    return RemoteConfig::GetService().isDone();
}

// One frame at a time until the fetch has finished or the loader gives it up.
class WaitForFetch : public Platform::IEnumerator {
public:
    explicit WaitForFetch(std::shared_ptr<const RemoteConfigLoadable> owner)
        : owner_(std::move(owner)) {}
    bool MoveNext() override { return !owner_->isDone(); }
    Platform::Yield& Current() override {
        current_ = nullptr;
        return current_;
    }

private:
    std::shared_ptr<const RemoteConfigLoadable> owner_;
    Platform::Yield current_;
};

}  // namespace

std::shared_ptr<RemoteConfigLoadable> RemoteConfigLoadable::Shared() {
    static const std::shared_ptr<RemoteConfigLoadable> instance =
        std::make_shared<RemoteConfigLoadable>();
    return instance;
}

std::string RemoteConfigLoadable::identifier() const {
    return RemoteConfig::GetService().identifier();
}

bool RemoteConfigLoadable::isDone() const {
    return givenUp_ || ServiceDone();
}

float RemoteConfigLoadable::progress() const {
    return RemoteConfig::GetService().progress();
}

std::unique_ptr<Platform::IEnumerator> RemoteConfigLoadable::GetEnumerator() {
    return std::make_unique<WaitForFetch>(shared_from_this());
}

bool RemoteConfigLoadable::IsEmpty() const {
    return ServiceDone();
}

bool RemoteConfigLoadable::IsValid() const {
    return !ServiceDone();
}

SceneManagement::OfferReply RemoteConfigLoadable::TryShow(const std::string& current_scene,
                                                          const std::string& target_scene) {
    using SceneManagement::SceneLoaderBase;
    if (current_scene == target_scene || ServiceDone()) return SceneManagement::OfferReply::Skipped;
    // A new transition: the time limit of the last one no longer holds.
    givenUp_ = false;
    auto& list = SceneLoaderBase::loadables();
    const auto self = shared_from_this();
    if (std::find(list.begin(), list.end(), self) == list.end()) SceneLoaderBase::AddLoadable(self);
    return SceneManagement::OfferReply::Skipped;
}

}  // namespace Kelda
