// FortuneLockTest.cpp: the fortune wheel's stored lock keeps its moment across a decimal-comma
// locale, a time-zone change and a clock set back, reads the older local-time form, and keeps
// stored spin counts in range.
#include "shell/FortuneLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/services/Application.h"
#include "platform/services/Clock.h"
#include "platform/services/Culture.h"
#include "platform/services/PlayerPrefs.h"
#include "support/LogCapture.h"

namespace {

using Orlune::FortuneLock;
using Platform::Clock;
using Platform::PlayerPrefs;

constexpr int64_t kNow = 1'766'620'800'000;  // 2025-12-25 00:00 UTC, in milliseconds

class FortuneLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ww-fortune-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Platform::Application::SetPersistentDataPath(folder_.string());
        PlayerPrefs::Reload();
        Clock::SetUtcOffsetMinutes(60);
        Clock::SetNow(kNow);
    }
    void TearDown() override {
        Clock::Reset();
        Clock::SetUtcOffsetMinutes(std::nullopt);
        Platform::Culture::SetCurrent("");
        PlayerPrefs::Reload();
        Platform::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
    TestSupport::LogCapture log_;
};

TEST_F(FortuneLockTest, LockIsWholeUtcSecondsWhateverTheNumberFormat) {
    ASSERT_TRUE(Platform::Culture::SetCurrent("ru-RU"));  // decimal comma
    EXPECT_EQ(FortuneLock::LockForOneDay(), FortuneLock::kLockSeconds);
    const std::string stored = PlayerPrefs::GetString(FortuneLock::kTimeKey);
    EXPECT_EQ(stored, std::to_string(kNow / 1000 + FortuneLock::kLockSeconds));
    Clock::Advance(3'600'000);
    EXPECT_EQ(FortuneLock::RemainingSeconds(), FortuneLock::kLockSeconds - 3600);
}

TEST_F(FortuneLockTest, TimeZoneChangeNeitherStretchesNorShortensTheLock) {
    FortuneLock::LockForOneDay();
    Clock::SetUtcOffsetMinutes(-300);  // the player flies from Europe to New York
    EXPECT_EQ(FortuneLock::RemainingSeconds(), FortuneLock::kLockSeconds);
}

TEST_F(FortuneLockTest, ClockSetBackCapsTheLockAtOneDay) {
    FortuneLock::LockForOneDay();
    Clock::SetNow(kNow - 3LL * 24 * 3'600'000);
    EXPECT_EQ(FortuneLock::RemainingSeconds(), FortuneLock::kLockSeconds);
    // The capped end is kept, so the day counts from now on.
    Clock::Advance(3'600'000);
    EXPECT_EQ(FortuneLock::RemainingSeconds(), FortuneLock::kLockSeconds - 3600);
}

TEST_F(FortuneLockTest, OlderLocalFormReadsWithEitherDecimalMark) {
    // Local seconds since 0001-01-01, two hours ahead, as the older versions wrote them.
    const int64_t localTicks = Clock::TicksFromMilliseconds(kNow + 7'200'000);
    const std::string seconds = std::to_string(localTicks / Clock::kTicksPerSecond);
    for (const std::string& text : {seconds, seconds + ",5", seconds + ".5"}) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString(FortuneLock::kTimeKey, text);
        EXPECT_EQ(FortuneLock::RemainingSeconds(), 7200);
    }
}

TEST_F(FortuneLockTest, UnreadableOrMissingEndUnlocks) {
    EXPECT_LE(FortuneLock::RemainingSeconds(), 0);
    PlayerPrefs::SetString(FortuneLock::kTimeKey, "soon");
    EXPECT_LE(FortuneLock::RemainingSeconds(), 0);
    EXPECT_TRUE(
        log_.ContainsSubstring("[FortunePopup] The stored lock end \"soon\" cannot be read"));
}

TEST_F(FortuneLockTest, StoredSpinsStayWithinTheBatch) {
    EXPECT_EQ(FortuneLock::ReadTries(3, 3), 3);  // fresh install
    PlayerPrefs::SetInt(FortuneLock::kTriesKey, -1);
    EXPECT_EQ(FortuneLock::ReadTries(3, 3), 0);
    PlayerPrefs::SetInt(FortuneLock::kTriesKey, 9);
    EXPECT_EQ(FortuneLock::ReadTries(3, 3), 3);
    FortuneLock::StoreTries(-1);
    EXPECT_EQ(PlayerPrefs::GetInt(FortuneLock::kTriesKey), 0);
}

}  // namespace
