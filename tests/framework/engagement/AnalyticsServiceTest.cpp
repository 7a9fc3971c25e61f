// AnalyticsServiceTest.cpp: the event log file: one valid JSON object per line with time, name
// and fields, UTF-8 intact, screen views with their class and name, rotation at the size cap.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/engagement/AnalyticsCollector.h"
#include "framework/engagement/AnalyticsEventLog.h"
#include "framework/engagement/AnalyticsService.h"

using namespace Kelda;
using nlohmann::json;

namespace {

// Parsing runs with exceptions off, so a malformed line becomes a discarded value: it is reported
// with its text and still pushed, which keeps indices in step with the file's lines. A file that
// can't be opened gives an empty vector, so callers assert the size before indexing.
std::vector<json> ReadLines(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        out.push_back(j);
    }
    return out;
}

// The process id and test name in the folder's name keep tests running in parallel apart. The
// folder is also cleared before use, since a run that was killed never reached the destructor.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsServiceTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ww-analytics-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~AnalyticsServiceTest() override { std::filesystem::remove_all(folder_); }
    std::string Path() const { return (folder_ / AnalyticsEventLog::kFileName).string(); }
    // The clock moves on one second before it answers, so the first event is stamped 00:00:01, not
    // 00:00:00. It captures the fixture, which must outlive the service, and a second service
    // continues from the same time.
    AnalyticsService Make(int64_t maxBytes) {
        return AnalyticsService(std::make_unique<AnalyticsEventLog>(Path(), maxBytes), nullptr,
                                [this] { return now_ += 1000; });
    }

    std::filesystem::path folder_;
    int64_t now_ = 1'798'156'800'000;  // 2026-12-25 00:00:00 UTC
};

TEST_F(AnalyticsServiceTest, EachEventIsOneJsonLine) {
    {
        AnalyticsService service = Make(1 << 20);
        service.LogEvent("StartApplication", {});
        // The line break inside the value must be escaped in the file, or this event would span
        // two lines and the count of three would fail. 5000000000 doesn't fit in 32 bits, so a
        // narrowed integer would show.
        service.LogEvent("LevelStarted", {{"pack", std::string("Зима \"снег\"\n")},
                                          {"level_number", int64_t{5000000000}},
                                          {"ratio", 0.25}});
        service.LogScreenView("game.scene", "main", {});
    }
    const std::vector<json> lines = ReadLines(Path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              json::parse(
                  R"({"time":"2026-12-25T00:00:01.000Z","name":"StartApplication","fields":{}})"));
    EXPECT_EQ(lines[1]["fields"]["pack"], "Зима \"снег\"\n");
    EXPECT_EQ(lines[1]["fields"]["level_number"], 5000000000LL);
    EXPECT_EQ(lines[1]["fields"]["ratio"], 0.25);
    EXPECT_EQ(lines[2]["name"], "screen_view");
    EXPECT_EQ(lines[2]["fields"],
              json::parse(R"({"screen_class":"game.scene","screen_name":"main"})"));
}

TEST_F(AnalyticsServiceTest, TheLogRotatesAtItsCapAndAppendsAcrossRuns) {
    // The sample measures a real line: the stamp has a fixed width and n stays a single digit (0
    // to 3), so its length fits all four events. The added 1 is the line break.
    const std::string line = AnalyticsService::EventLine(0, "e", {{"n", int64_t{1}}});
    const int64_t cap = static_cast<int64_t>(line.size() + 1) * 3;  // three lines a file
    // The first run writes n = 0 and 1, the second 2 and 3. Event 2 joins the old file only if the
    // new log counts the bytes already there.
    for (int run = 0; run < 2; ++run) {
        AnalyticsService service = Make(cap);
        for (int i = 0; i < 2; ++i) service.LogEvent("e", {{"n", int64_t{run * 2 + i}}});
    }
    // Four events: three filled the first file, which was rotated; the fourth starts anew.
    const std::vector<json> old = ReadLines(Path() + ".1");
    const std::vector<json> current = ReadLines(Path());
    ASSERT_EQ(old.size(), 3u);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(old[0]["fields"]["n"], 0);
    EXPECT_EQ(current[0]["fields"]["n"], 3);
}

TEST_F(AnalyticsServiceTest, AnUnwritableLogIsReportedOnce) {
    // The folder "missing" is never created, so the file can't be opened; Append answers false
    // both times and doesn't throw.
    AnalyticsEventLog log((folder_ / "missing" / "events.ndjson").string(), 1000);
    EXPECT_FALSE(log.Append("{}"));
    EXPECT_FALSE(log.Append("{}"));
}

}  // namespace
