// Clock.h: the wall clock (milliseconds since 1970, local date and time), which tests can set.
#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t NowMilliseconds();
    static LocalDateTime NowLocal();
    static LocalDateTime ToLocal(int64_t millisecondsSince1970);
    // 100-nanosecond ticks since 0001-01-01 of local time: timers saved as text use them.
    static int64_t LocalTicks();
    static int64_t TicksFromMilliseconds(int64_t millisecondsSince1970);

    // Tests freeze the clock at a moment and move it by hand; Reset returns to the system clock.
    static void Set(int64_t millisecondsSince1970);
    static void Advance(int64_t milliseconds);
    static void Reset();
    static bool IsFrozen();
};

}  // namespace Platform
