// Routine.cpp: coroutine routines, handles and asynchronous operations.
#include "platform/core/Routine.h"

#include "platform/core/RoutineState.h"

namespace Platform {

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this check a self-move would destroy the frame it is meant to keep.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (auto error = handle_.promise().error) {
        // Cleared first so the exception is thrown once; the coroutine is then finished, and later
        // calls answer false.
        handle_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

Yield& Routine::Current() {
    // Shared by every empty Routine, so callers get a valid reference without a coroutine.
    static Yield empty;
    return handle_ ? handle_.promise().current : empty;
}

bool Coroutine::IsRunning() const { return state_ && !state_->finished; }

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (isDone_) {
        callback(*this);
        return;
    }
    completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (isDone_) return;
    progress_ = 1.0f;
    isDone_ = true;
    // The list is moved out after isDone_ is set, so a callback that registers another one runs it
    // at once instead of growing the list being walked.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks) cb(*this);
}

}  // namespace Platform
