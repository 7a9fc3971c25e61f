// ClockTest.cpp: the frozen clock, local date-times and ticks under fixed and real time zones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/Clock.h"

using namespace Platform;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        Clock::Reset();
        Clock::SetUtcOffsetMinutes(std::nullopt);
    }
};

TEST_F(ClockTest, FrozenClockMovesOnlyWhenTold) {
    Clock::SetNow(1'700'000'000'000);
    EXPECT_TRUE(Clock::IsFrozen());
    EXPECT_EQ(Clock::NowMilliseconds(), 1'700'000'000'000);
    Clock::Advance(1500);
    EXPECT_EQ(Clock::NowMilliseconds(), 1'700'000'001'500);
    Clock::Set(5);  // the older name
    EXPECT_EQ(Clock::NowMilliseconds(), 5);
    Clock::Reset();
    EXPECT_FALSE(Clock::IsFrozen());
    EXPECT_GT(Clock::NowMilliseconds(), 1'700'000'000'000);  // the real clock again
}

TEST_F(ClockTest, AdvancingARunningClockFreezesIt) {
    const int64_t before = Clock::NowMilliseconds();
    Clock::Advance(60'000);
    EXPECT_TRUE(Clock::IsFrozen());
    EXPECT_GE(Clock::NowMilliseconds(), before + 60'000);
}

TEST_F(ClockTest, LocalDateTimeAndTicksUnderAFixedOffset) {
    struct Case {
        int offsetMinutes;
        int64_t utcMs;
        LocalDateTime local;
        int64_t localTicks;
    } cases[] = {
        // 2024-02-29 12:34:56.789 UTC seen from UTC+3, a leap day and a Thursday.
        {180, 1'709'210'096'789, {2024, 2, 29, 15, 34, 56, 789, 4}, 638'448'176'967'890'000},
        // 1969-07-20 20:17:40 UTC seen from UTC-5: before 1970, a Sunday.
        {-300, -14'182'940'000, {1969, 7, 20, 15, 17, 40, 0, 0}, 621'213'958'600'000'000},
        // The epoch itself in UTC.
        {0, 0, {1970, 1, 1, 0, 0, 0, 0, 4}, Clock::kTicksAt1970},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utcMs);
        Clock::SetUtcOffsetMinutes(c.offsetMinutes);
        Clock::SetNow(c.utcMs);
        EXPECT_EQ(Clock::NowLocal(), c.local);
        EXPECT_EQ(Clock::LocalTicks(), c.localTicks);
        EXPECT_EQ(Clock::UtcTicks(), Clock::kTicksAt1970 + c.utcMs * Clock::kTicksPerMillisecond);
        EXPECT_EQ(Clock::TicksFromLocal(c.local), c.localTicks);
        EXPECT_EQ(Clock::MillisecondsFromLocalTicks(c.localTicks), c.utcMs);
        EXPECT_EQ(Clock::UtcOffsetMinutes(c.utcMs), c.offsetMinutes);
    }
}

TEST_F(ClockTest, CalendarFieldsCarryOver) {
    // Month 13 is January of the next year; day 0 is the last day of the previous month.
    EXPECT_EQ(Clock::TicksFromLocal({2023, 13, 1, 0, 0, 0, 0}),
              Clock::TicksFromLocal({2024, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Clock::TicksFromLocal({2024, 3, 0, 0, 0, 0, 0}),
              Clock::TicksFromLocal({2024, 2, 29, 0, 0, 0, 0}));
    EXPECT_EQ(Clock::TicksFromLocal({2024, 1, 1, 24, 0, 0, 0}),
              Clock::TicksFromLocal({2024, 1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(Clock::TicksFromLocal({1, 1, 1, 0, 0, 0, 0}), 0);
}

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST_F(ClockTest, SystemZoneWithDaylightSaving) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
        GTEST_SKIP() << "no time zone data";
    ScopedTimeZone zone("Europe/Berlin");
    // Summer time: UTC+2.
    EXPECT_EQ(Clock::UtcOffsetMinutes(1'719'828'000'000), 120);
    EXPECT_EQ(Clock::ToLocal(1'719'828'000'000).hour, 12);
    // 02:30 on 2024-10-27 happens twice as the clocks go back; the earlier moment is chosen.
    EXPECT_EQ(Clock::MillisecondsFromLocalTicks(638'655'930'000'000'000), 1'729'989'000'000);
    // Local ticks read back to the moment they came from, across the change; in the repeated
    // hour (01:00 to 02:00 UTC) they read back to its first pass, an hour earlier.
    for (int64_t ms = 1'729'980'000'000; ms < 1'730'000'000'000; ms += 900'000) {
        const bool repeated = ms >= 1'729'990'800'000 && ms < 1'729'994'400'000;
        EXPECT_EQ(Clock::MillisecondsFromLocalTicks(Clock::TicksFromMilliseconds(ms)),
                  repeated ? ms - 3'600'000 : ms)
            << ms;
    }
}

}  // namespace
