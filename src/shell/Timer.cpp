// Timer.cpp: the fortune wheel's countdown.
#include "shell/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace Orlune {

std::string Timer::Format(double secondsLeft) {
    // Flooring comes before the clamp, so a negative remainder reads "00h 00m". Seconds are
    // dropped, not rounded: 3599.9 becomes 3599 and shows "00h 59m".
    const auto total = static_cast<int64_t>(std::max(0.0, std::floor(secondsLeft)));
    const int hours = static_cast<int>((total / 3600) % 24);
    const int minutes = static_cast<int>((total / 60) % 60);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02dh %02dm", hours, minutes);
    return buffer;
}

void Timer::StartTimer(double secondsLeft) {
    secondsLeft_ = secondsLeft;
    running_ = true;
    Show();
}

void Timer::StopTimer() {
    running_ = false;
}

void Timer::Show() {
    if (Platform::Text* t = _textTimer.get()) t->set_text(Format(secondsLeft_));
}

void Timer::Update() {
    if (!running_) return;
    // The label shows the time before this frame is deducted.
    Show();
    secondsLeft_ -= Platform::Time::unscaledDeltaTime();
    if (secondsLeft_ > 0) return;
    // Cleared before the callback, so a handler that calls StartTimer again leaves the timer
    // running.
    running_ = false;
    if (OnTimerComplete) OnTimerComplete();
}

}  // namespace Orlune
