// HeadlessBackend.cpp: fixed-step timing and queued events for the headless backend.
#include "platform/backends/headless/HeadlessBackend.h"

namespace Platform {

double HeadlessBackend::FrameDeltaSeconds() {
    double delta = frameStep_ + extraDelta_;
    extraDelta_ = 0;
    realtime_ += frameStep_;
    return delta;
}

void HeadlessBackend::AdvanceRealtime(double seconds, bool countInNextFrame) {
    realtime_ += seconds;
    if (countInNextFrame) extraDelta_ += seconds;
}

void HeadlessBackend::PollEvents() {
    auto events = std::move(events_);
    events_.clear();
    for (auto& e : events) e();
}

}  // namespace Platform
