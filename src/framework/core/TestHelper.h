// TestHelper.h: the testers' overlay, switched on from the diagnostics menu, that stays over
// the game across scenes: the scene and its time, the full-screen advertisements shown, the
// clock, the frame rate and the errors logged, with a time-scale slider.
//
// Errors (error and exception lines) are collected from the log on whatever thread writes
// them, into a locked buffer the overlay takes each frame; the list keeps the last 100. The
// frame rate of a frame that took no measurable time reads 0 rather than dividing by it.
// Main thread only (apart from the log listener).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "framework/core/AgentObject.h"
#include "framework/core/SafeEvent.h"

namespace Platform {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace Platform

namespace Kelda {

class TestHelper : public AgentObject<TestHelper> {
public:
    static constexpr size_t kMaxErrors = 100;

    bool open_ = true;
    int32_t errorsCount = 0;
    std::string additionalLine;
    int32_t interShownCount = 0;
    float lastFPS = 0;
    float nextUpdateTime = 0;
    bool openErrorsLog = false;
    bool firstChange = true;

    // Creates (on) or destroys (off) the overlay.
    static void SetEnabled(bool on);
    // 1 ÷ frame time, 0 for a frame time of 0 or less.
    static float FrameRate(float frameSeconds);
    // The engine's time scale for the slider's value: the whole part of v × 0.5... in halves.
    static float TimeScaleFor(float sliderValue);

    // Raised once, at the slider's first change: from then on the audio groups follow the time
    // scale (the audio engine subscribes).
    static SafeEvent<void()>& OnFirstTimeScaleChange();

    // The collected errors, oldest first ("-- " + message, then " > " + each trace line).
    const std::deque<std::string>& errors() const { return errors_; }
    std::string errorsList() const;
    const std::string& text() const { return text_; }

    void TogglePanel();
    void SetTimeScale(float sliderValue);
    void ShowErrors(bool show);

    void Update() override;

protected:
    void OnAgentAwake() override;
    void OnAgentDestroy() override;

private:
    void Refresh();
    void ShowScale();
    void TakeErrors();

    int logListener_ = 0;
    std::mutex mutex_;
    std::deque<std::string> incoming_;  // filled by the log listener
    int32_t incomingCount_ = 0;
    std::deque<std::string> errors_;
    std::string text_;
    float sceneLoadedAt_ = 0;
    int sceneListener_ = 0;

    Platform::GameObject* canvas_ = nullptr;
    Platform::GameObject* panel_ = nullptr;
    Platform::GameObject* errorView_ = nullptr;
    Platform::Button* button_ = nullptr;
    Platform::Text* buttonLabel_ = nullptr;
    Platform::Text* label_ = nullptr;
    Platform::Text* scaleLabel_ = nullptr;
    Platform::Button* errorsButton_ = nullptr;
    Platform::Text* errorsLabel_ = nullptr;
    Platform::Text* errorText_ = nullptr;
};

}  // namespace Kelda
