// Vibrator.cpp: the installed vibration driver.
#include "platform/services/Vibrator.h"

namespace Platform {
namespace {

// Holds one driver for the process and forwards vibration requests to its functions, answering
// false when the one needed is empty.
Vibrator::Driver& Slot() {
    static Vibrator::Driver d;
    return d;
}

}  // namespace

void Vibrator::SetDriver(Driver driver) {
    Slot() = std::move(driver);
}

bool Vibrator::HasDevice() {
    return static_cast<bool>(Slot().vibrate);
}

std::string Vibrator::DeviceName() {
    return Slot().name;
}

bool Vibrator::Vibrate(int64_t milliseconds) {
    const Driver& d = Slot();
    // Tested first because calling an empty std::function throws. Each function is tested
    // separately, so a driver may fill in just some.
    return d.vibrate && d.vibrate(milliseconds);
}

bool Vibrator::VibratePattern(const std::vector<int64_t>& pattern) {
    const Driver& d = Slot();
    return d.pattern && d.pattern(pattern);
}

void Vibrator::Stop() {
    if (const Driver& d = Slot(); d.stop) d.stop();
}

}  // namespace Platform
