// Clock.h: the wall clock (milliseconds since 1970, local date and time, .NET-style ticks),
// which tests can freeze, set and move by hand.
//
// The real clock is the system's; the local time zone is the system's too unless a test fixes
// the offset from UTC (SetUtcOffsetMinutes), so local dates come out the same on any machine.
// All functions are safe to call from any thread.
#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;   // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;  // 24-hour clock
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday (1970-01-01 was a Thursday)

    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    // 100-nanosecond ticks per millisecond and per second, and the ticks from 0001-01-01 00:00
    // (proleptic Gregorian) to 1970-01-01 00:00.
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksAt1970 = 621'355'968'000'000'000;

    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t NowMilliseconds();
    // The local date and time now.
    static LocalDateTime NowLocal();
    // Ticks of the local date-time now (what a timer saved as text counts in).
    static int64_t LocalTicks();
    // Ticks of the UTC date-time now.
    static int64_t UtcTicks();

    // --- Conversions (local = the system zone, or the fixed test offset) ---
    static LocalDateTime ToLocal(int64_t millisecondsSince1970);
    // Local ticks of a moment.
    static int64_t TicksFromMilliseconds(int64_t millisecondsSince1970);
    // The moment that a local tick count names (the inverse of TicksFromMilliseconds; in the
    // hour that a daylight-saving change repeats, the earlier moment).
    static int64_t MillisecondsFromLocalTicks(int64_t localTicks);
    // Ticks of a local calendar date-time (fields outside their ranges carry over, as in
    // mktime). Only the date and time fields are read.
    static int64_t TicksFromLocal(const LocalDateTime& local);
    // Offset of local time from UTC at a moment, in minutes (east positive).
    static int UtcOffsetMinutes(int64_t millisecondsSince1970);

    // --- For tests ---
    // Freezes the clock at a moment; it then moves only through Advance.
    static void SetNow(int64_t millisecondsSince1970);
    static void Set(int64_t millisecondsSince1970) { SetNow(millisecondsSince1970); }
    // Moves a frozen clock (freezing a running one at its current moment first).
    static void Advance(int64_t milliseconds);
    // Back to the system clock (the fixed offset stays until cleared).
    static void Reset();
    static bool IsFrozen();
    // Fixes the local zone to UTC + minutes (no daylight saving); nullopt = the system zone.
    static void SetUtcOffsetMinutes(std::optional<int> minutes);
};

}  // namespace Platform
