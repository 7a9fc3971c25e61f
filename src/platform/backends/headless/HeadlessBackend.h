// HeadlessBackend.h: the deterministic backend for tests and bots: a fixed frame step, a real
// clock that only moves when told, and no window.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace Platform {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(double frameStep = 1.0 / 60.0) : frameStep_(frameStep) {}

    const char* Name() const override { return "headless"; }
    double FrameDeltaSeconds() override;
    double RealtimeSeconds() override { return realtime_; }
    void PollEvents() override;

    void set_frameStep(double seconds) { frameStep_ = seconds; }
    double frameStep() const { return frameStep_; }
    // Moves the real clock without a frame (a stall, or time spent with the app paused). The
    // next frame's unscaled delta includes it when `countInNextFrame` is true.
    void AdvanceRealtime(double seconds, bool countInNextFrame = false);

    // Work the next PollEvents delivers, in order (input injection uses it).
    void QueueEvent(std::function<void()> event) { events_.push_back(std::move(event)); }

private:
    double frameStep_;
    double realtime_ = 0;
    double extraDelta_ = 0;
    std::vector<std::function<void()>> events_;
};

}  // namespace Platform
