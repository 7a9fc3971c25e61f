// Timer.h: the hours-and-minutes countdown of the fortune wheel, shown in its popup and on the
// main menu: "{hh}h {mm}m" (days are not shown), counted down in real time frame by frame, and
// OnTimerComplete when it reaches zero.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Text;
}

namespace Orlune {

class Timer : public Platform::Behaviour {
public:
    std::function<void()> OnTimerComplete;
    Platform::Ref<Platform::Text> _textTimer;

    void StartTimer(double secondsLeft);
    void StopTimer();
    bool IsRunning() const { return running_; }
    double SecondsLeft() const { return secondsLeft_; }

    // Seconds from one moment (UTC seconds) to another.
    static double GetDurationInSeconds(int64_t from, int64_t to) {
        return static_cast<double>(to - from);
    }
    // "05h 09m" for 5 h 9 min; 25 h reads "01h 00m".
    static std::string Format(double secondsLeft);

    void Update() override;

private:
    void Show();
    double secondsLeft_ = 0;
    bool running_ = false;
};

}  // namespace Orlune
