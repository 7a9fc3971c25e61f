// ILoadable.cpp: the loadable sink and the asynchronous-operation loadable.
#include "framework/core/ILoadable.h"

#include <cstdint>
#include <vector>

#include "framework/core/ArgumentError.h"
#include "framework/core/KeldaDebugExtensions.h"

namespace Kelda {
namespace {

// Passes pieces of loading work to whichever sink is set, and wraps an engine operation as one
// such piece. Work added before a sink exists waits in a list, which SetSink empties into the new
// sink in the order of arrival. The wrapper reports the operation's state and can be stepped frame
// by frame until it is done.
LoadableRegistry::Sink& SinkSlot() {
    static LoadableRegistry::Sink sink;
    return sink;
}

// Handed over before the loader started: kept for it (start-up methods run in any order).
std::vector<std::shared_ptr<ILoadable>>& Waiting() {
    static std::vector<std::shared_ptr<ILoadable>> waiting;
    return waiting;
}

// Steps while the operation runs; Current is always a plain one-frame wait.
class OperationSteps : public Platform::IEnumerator {
public:
    // Shares ownership, so the loadable lives at least as long as its steps.
    explicit OperationSteps(std::shared_ptr<LoadableAsyncOperation> owner)
        : owner_(std::move(owner)) {}
    bool MoveNext() override { return owner_ && !owner_->isDone(); }
    Platform::Yield& Current() override {
        // Reset on each call, because the caller receives a reference it can change.
        current_ = nullptr;
        return current_;
    }

private:
    std::shared_ptr<LoadableAsyncOperation> owner_;
    Platform::Yield current_;
};

}  // namespace

void LoadableRegistry::SetSink(Sink sink) {
    SinkSlot() = std::move(sink);
    // An empty sink leaves the waiting list untouched for a later one.
    if (!SinkSlot()) return;
    // The list is emptied before the sink runs, so calls back into the registry cannot disturb the
    // loop.
    auto waiting = std::move(Waiting());
    Waiting().clear();
    for (auto& l : waiting) SinkSlot()(std::move(l));
}

bool LoadableRegistry::Add(std::shared_ptr<ILoadable> loadable) {
    // Here false means dropped, not kept: a null loadable never reaches the waiting list.
    if (!loadable) return false;
    if (!SinkSlot()) {
        Waiting().push_back(std::move(loadable));
        return false;
    }
    SinkSlot()(std::move(loadable));
    return true;
}

bool LoadableRegistry::HasSink() {
    return static_cast<bool>(SinkSlot());
}

void LoadableRegistry::ResetForTests() {
    SinkSlot() = nullptr;
    Waiting().clear();
}

LoadableAsyncOperation::LoadableAsyncOperation(std::shared_ptr<Platform::AsyncOperation> operation)
    : operation_(std::move(operation)) {
    if (operation_) identifier_ = std::to_string(reinterpret_cast<uintptr_t>(operation_.get()));
}

bool LoadableAsyncOperation::isDone() const {
    // Disposing ends the stepping but does not cancel the operation; progress() goes on reporting
    // its real state.
    return disposed_ || !operation_ || operation_->isDone();
}

float LoadableAsyncOperation::progress() const {
    if (!operation_) return 1.0f;
    return operation_->isDone() ? 1.0f : operation_->progress();
}

std::unique_ptr<Platform::IEnumerator> LoadableAsyncOperation::GetEnumerator() {
    // shared_from_this throws unless a shared_ptr already owns this object, so create it with
    // make_shared.
    return std::make_unique<OperationSteps>(shared_from_this());
}

void LoadableAsyncOperation::LoadForNextScene() {
    LoadableRegistry::Add(shared_from_this());
}

void LoadableAsyncOperation::OnComplete(Action callback) {
    if (!callback) throw ArgumentError("Value cannot be null.", "onComplete");
    if (!operation_ || operation_->isDone()) {
        callback();
        return;
    }
    // The callback is captured by copy, so it does not need this wrapper to stay alive.
    operation_->OnCompleted([callback](Platform::AsyncOperation&) { callback(); });
}

std::shared_ptr<LoadableAsyncOperation> OnComplete(
    const std::shared_ptr<Platform::AsyncOperation>& operation, Action callback) {
    // Checked here first, as the member OnComplete would name the argument differently.
    if (!callback) throw ArgumentError("Value cannot be null.", "callback");
    if (!operation || operation->isDone()) {
        callback();
        return std::make_shared<LoadableAsyncOperation>(nullptr);
    }
    auto wrapper = std::make_shared<LoadableAsyncOperation>(operation);
    wrapper->OnComplete(std::move(callback));
    return wrapper;
}

}  // namespace Kelda
