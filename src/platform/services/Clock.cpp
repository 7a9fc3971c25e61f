// Clock.cpp: the system clock, or a frozen one for tests.
#include "platform/services/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace Platform {
namespace {
std::atomic<bool> g_frozen{false};
std::atomic<int64_t> g_frozenMs{0};

// Days between 0001-01-01 and 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kEpochDays = 719162;
constexpr int64_t kTicksPerMs = 10000;
}  // namespace

int64_t Clock::NowMilliseconds() {
    if (g_frozen.load()) return g_frozenMs.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime Clock::ToLocal(int64_t ms) {
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

LocalDateTime Clock::NowLocal() { return ToLocal(NowMilliseconds()); }

int64_t Clock::TicksFromMilliseconds(int64_t ms) {
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    int64_t localMs = ms + static_cast<int64_t>(tm.tm_gmtoff) * 1000;
    return (kEpochDays * 86400000LL + localMs) * kTicksPerMs;
}

int64_t Clock::LocalTicks() { return TicksFromMilliseconds(NowMilliseconds()); }

void Clock::Set(int64_t ms) {
    g_frozenMs.store(ms);
    g_frozen.store(true);
}

void Clock::Advance(int64_t ms) {
    if (!g_frozen.load()) Set(NowMilliseconds());
    g_frozenMs.fetch_add(ms);
}

void Clock::Reset() { g_frozen.store(false); }

bool Clock::IsFrozen() { return g_frozen.load(); }

}  // namespace Platform
