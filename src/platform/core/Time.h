// Time.h: the frame clock (scaled and unscaled time) that the engine advances each frame.
#pragma once

namespace Platform {

// The frame clock's values; the engine writes them once per frame.
struct TimeState {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
    static double realtimeSinceStartupAsDouble() { return s_.realtime; }
    static float timeScale() { return s_.timeScale; }
    static void set_timeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static int frameCount() { return s_.frameCount; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void set_fixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 0.0001f ? dt : 0.0001f; }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    // The largest scaled step one frame may take; longer frames are cut to it.
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    static void set_maximumDeltaTime(float dt) { s_.maximumDeltaTime = dt; }
    static bool inFixedTimeStep() { return s_.inFixedStep; }

    // For the engine.
    using State = TimeState;
    static State& state() { return s_; }

private:
    static inline TimeState s_{};
};

}  // namespace Platform
