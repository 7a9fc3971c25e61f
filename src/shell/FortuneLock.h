// FortuneLock.h: the fortune wheel's stored state: the spins left in the batch ("fortune_try")
// and the moment the day's lock ends ("time_to_try_end").
//
// The end is stored as whole seconds since 1970-01-01 00:00 UTC, written as plain decimal
// digits, so neither the device's number format (a decimal comma) nor a time-zone or
// daylight-saving change alters it. A value in the older form (seconds since 0001-01-01 in
// local time, possibly with a fraction and either decimal mark) is still read. A stored end more
// than a day ahead (a clock set back, a damaged value) is taken as one day from now, so the
// lock never lasts longer than a day. Stored spin counts are kept between 0 and the batch size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orlune {

class FortuneLock {
public:
    static constexpr const char* kTriesKey = "fortune_try";
    static constexpr const char* kTimeKey = "time_to_try_end";
    static constexpr int64_t kLockSeconds = 24 * 60 * 60;

    // Seconds since 1970 UTC now (the platform clock, which tests can set).
    static int64_t NowUtcSeconds();

    // The stored end as UTC seconds; nothing when missing or unreadable.
    static std::optional<int64_t> ReadEnd();
    // Seconds until the lock ends (at most one day; 0 or less when it has ended or none is set).
    static int64_t RemainingSeconds();
    // Locks for one day from now; answers the seconds left (kLockSeconds).
    static int64_t LockForOneDay();
    static void StoreEnd(int64_t utcSeconds);

    // The stored spins, `defaultTries` when missing, kept in [0, maxTries].
    static int ReadTries(int defaultTries, int maxTries);
    static void StoreTries(int tries);

    // Parses a stored end text (either form) to UTC seconds.
    static std::optional<int64_t> ParseEnd(std::string_view text);
};

}  // namespace Orlune
