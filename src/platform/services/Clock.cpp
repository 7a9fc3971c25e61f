// Clock.cpp: the system clock or a frozen one, and the calendar arithmetic behind local
// date-times and ticks.
#include "platform/services/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace Platform {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;
constexpr int kNoOffset = 1 << 30;  // marks "system zone" in the atomic below

std::atomic<bool> g_frozen{false};
std::atomic<int64_t> g_frozenMs{0};
std::atomic<int> g_fixedOffsetMinutes{kNoOffset};

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (exact for any year; after
// H. Hinnant's public-domain date algorithms).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// Offset of the zone at a UTC moment, in milliseconds.
int64_t OffsetMs(int64_t utcMs) {
    const int fixed = g_fixedOffsetMinutes.load(std::memory_order_relaxed);
    if (fixed != kNoOffset) return int64_t{fixed} * 60'000;
    const std::time_t secs = static_cast<std::time_t>(FloorDiv(utcMs, 1000));
    std::tm tm{};
    if (!localtime_r(&secs, &tm)) return 0;
    return static_cast<int64_t>(tm.tm_gmtoff) * 1000;
}

// Local wall-clock milliseconds since 1970-01-01 00:00 local.
int64_t LocalMs(int64_t utcMs) {
    return utcMs + OffsetMs(utcMs);
}

}  // namespace

int64_t Clock::NowMilliseconds() {
    if (g_frozen.load(std::memory_order_acquire)) return g_frozenMs.load(std::memory_order_relaxed);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime Clock::ToLocal(int64_t ms) {
    const int64_t local = LocalMs(ms);
    const int64_t days = FloorDiv(local, kMsPerDay);
    const int64_t inDay = local - days * kMsPerDay;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(inDay / 3'600'000);
    t.minute = static_cast<int>(inDay / 60'000 % 60);
    t.second = static_cast<int>(inDay / 1000 % 60);
    t.millisecond = static_cast<int>(inDay % 1000);
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // day 0 was a Thursday (4)
    return t;
}

LocalDateTime Clock::NowLocal() {
    return ToLocal(NowMilliseconds());
}

int64_t Clock::TicksFromMilliseconds(int64_t ms) {
    return kTicksAt1970 + LocalMs(ms) * kTicksPerMillisecond;
}

int64_t Clock::LocalTicks() {
    return TicksFromMilliseconds(NowMilliseconds());
}

int64_t Clock::UtcTicks() {
    return kTicksAt1970 + NowMilliseconds() * kTicksPerMillisecond;
}

int64_t Clock::MillisecondsFromLocalTicks(int64_t localTicks) {
    const int64_t local = FloorDiv(localTicks - kTicksAt1970, kTicksPerMillisecond);
    // The zone's offsets half a day either side cover any single change; a candidate is right
    // when it maps back onto the same local time.
    const int64_t before = local - OffsetMs(local - kMsPerDay / 2);
    const int64_t after = local - OffsetMs(local + kMsPerDay / 2);
    const bool beforeFits = LocalMs(before) == local;
    const bool afterFits = LocalMs(after) == local;
    if (beforeFits && afterFits) return before < after ? before : after;
    if (afterFits) return after;
    return before;  // fits, or the local time falls in a skipped hour
}

int64_t Clock::TicksFromLocal(const LocalDateTime& t) {
    // Normalise the month first so that month 13 is January of the next year.
    int64_t year = t.year, month0 = int64_t{t.month} - 1;
    year += FloorDiv(month0, 12);
    month0 -= FloorDiv(month0, 12) * 12;
    const int64_t days = DaysFromCivil(year, month0 + 1, 1) + (int64_t{t.day} - 1);
    const int64_t ms = days * kMsPerDay + int64_t{t.hour} * 3'600'000 + int64_t{t.minute} * 60'000 +
                       int64_t{t.second} * 1000 + t.millisecond;
    return kTicksAt1970 + ms * kTicksPerMillisecond;
}

int Clock::UtcOffsetMinutes(int64_t ms) {
    return static_cast<int>(OffsetMs(ms) / 60'000);
}

void Clock::SetNow(int64_t ms) {
    g_frozenMs.store(ms, std::memory_order_relaxed);
    g_frozen.store(true, std::memory_order_release);
}

void Clock::Advance(int64_t ms) {
    if (!g_frozen.load(std::memory_order_acquire)) SetNow(NowMilliseconds());
    g_frozenMs.fetch_add(ms, std::memory_order_relaxed);
}

void Clock::Reset() {
    g_frozen.store(false, std::memory_order_release);
}

bool Clock::IsFrozen() {
    return g_frozen.load(std::memory_order_acquire);
}

void Clock::SetUtcOffsetMinutes(std::optional<int> minutes) {
    g_fixedOffsetMinutes.store(minutes ? *minutes : kNoOffset, std::memory_order_relaxed);
}

}  // namespace Platform
