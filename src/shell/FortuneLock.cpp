// FortuneLock.cpp: reading and writing the fortune wheel's lock, locale-free.
#include "shell/FortuneLock.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/services/Clock.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"

namespace Orlune {
namespace {

// Seconds from 0001-01-01 to 1970-01-01: values above this are in the older local form.
constexpr int64_t kSecondsAt1970 = Platform::Clock::kTicksAt1970 / Platform::Clock::kTicksPerSecond;

// Removes spaces and tabs only; a line break stays and makes the parse fail. The result is a view
// into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

int64_t FortuneLock::NowUtcSeconds() {
    return Platform::Clock::NowMilliseconds() / 1000;
}

// Tries whole UTC seconds first, then the older form. "1700000000" comes back unchanged, while
// "63835596800" lies above the 1970 mark and is converted from local time.
std::optional<int64_t> FortuneLock::ParseEnd(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    int64_t whole = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // The whole text must be consumed, so "12abc" is not taken as 12.
    if (ec == std::errc() && end == text.data() + text.size() && whole < kSecondsAt1970)
        return whole;
    // The older form: local seconds since year 1, with '.' or ',' as the decimal mark.
    std::string copy(text);
    // from_chars knows only '.' as the decimal mark, whatever the locale.
    std::replace(copy.begin(), copy.end(), ',', '.');
    double seconds = 0;
    auto [end2, ec2] = std::from_chars(copy.data(), copy.data() + copy.size(), seconds);
    if (ec2 != std::errc() || end2 != copy.data() + copy.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds > 1e12)
        return std::nullopt;
    // A fraction below the 1970 mark still counts as UTC seconds and is cut: "1700000000.9" gives
    // 1700000000.
    if (seconds < static_cast<double>(kSecondsAt1970)) return static_cast<int64_t>(seconds);
    const auto ticks = static_cast<int64_t>(seconds) * Platform::Clock::kTicksPerSecond;
    return Platform::Clock::MillisecondsFromLocalTicks(ticks) / 1000;
}

// A missing key is silent, an unreadable text is logged. The stored text is left as it is, so the
// warning comes with each read.
std::optional<int64_t> FortuneLock::ReadEnd() {
    if (!Platform::PlayerPrefs::HasKey(kTimeKey)) return std::nullopt;
    const std::string text = Platform::PlayerPrefs::GetString(kTimeKey, "0");
    std::optional<int64_t> end = ParseEnd(text);
    if (!end)
        Platform::Debug::LogWarning("[FortunePopup] The stored lock end \"" + text +
                                    "\" cannot be read; the wheel is unlocked");
    return end;
}

// The result can be negative once the lock has ended, so callers test for 0 or less.
int64_t FortuneLock::RemainingSeconds() {
    const std::optional<int64_t> end = ReadEnd();
    if (!end) return 0;
    const int64_t remaining = *end - NowUtcSeconds();
    // An end three days ahead leaves 259200 seconds, more than 86400. The shorter end is stored as
    // well, or every call would answer a full day and the countdown would never advance.
    if (remaining > kLockSeconds) {
        // Further ahead than any lock is set: the clock went back or the value is damaged.
        StoreEnd(NowUtcSeconds() + kLockSeconds);
        return kLockSeconds;
    }
    return remaining;
}

int64_t FortuneLock::LockForOneDay() {
    StoreEnd(NowUtcSeconds() + kLockSeconds);
    return kLockSeconds;
}

// Plain digits are what ParseEnd's first attempt reads back.
void FortuneLock::StoreEnd(int64_t utcSeconds) {
    Platform::PlayerPrefs::SetString(kTimeKey, std::to_string(utcSeconds));
}

int FortuneLock::ReadTries(int defaultTries, int maxTries) {
    const int stored = Platform::PlayerPrefs::GetInt(kTriesKey, defaultTries);
    // The inner max keeps the bounds in order, which std::clamp requires. A stored 5 with a batch
    // of 3 reads as 3.
    return std::clamp(stored, 0, std::max(0, maxTries));
}

// Only the lower bound is kept here; ReadTries applies the upper one.
void FortuneLock::StoreTries(int tries) {
    Platform::PlayerPrefs::SetInt(kTriesKey, std::max(0, tries));
}

}  // namespace Orlune
