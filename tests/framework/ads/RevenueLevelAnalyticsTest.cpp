// RevenueLevelAnalyticsTest.cpp: the one-time ad-revenue events: thresholds read from the remote
// values (numbers only, largest first), each event sent once at the impression that reaches it,
// a jump past two thresholds sending the larger first, and impressions counted since
// installation: thresholds passed over several runs, nothing sent twice across restarts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/RevenueLevelAnalytics.h"
#include "framework/engagement/AnalyticsManager.h"
#include "framework/engagement/RemoteConfig.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "support/FrameworkFixture.h"

namespace {

using Kelda::RemoteConfig;
using Kelda::RemoteDictionary;
using Kelda::ADS::AdMetaData;
using Kelda::ADS::RevenueLevelAnalytics;

// Remote values held in memory, done from the start.
class FixedValues : public RemoteConfig::IService {
public:
    explicit FixedValues(std::map<std::string, RemoteDictionary> d) : dictionaries_(std::move(d)) {}
    void AddOnUpdated(Kelda::Action) override {}
    void RemoveOnUpdated(const Kelda::Action&) override {}
    // The single-value getters know no key at all, so code that reads anything other than a
    // dictionary through this service takes its missing-key path.
    std::string GetString(const std::string& key) override { throw Kelda::KeyNotFoundError(key); }
    int64_t GetInt(const std::string& key) override { throw Kelda::KeyNotFoundError(key); }
    bool GetBool(const std::string& key) override { throw Kelda::KeyNotFoundError(key); }
    double GetDouble(const std::string& key) override { throw Kelda::KeyNotFoundError(key); }
    // Throws for an unknown key just as the single-value getters do; the test without the remote
    // key relies on this, with an empty map. The result is a copy, so the caller may change it and
    // the stored values stay as they were.
    RemoteDictionary GetDictionary(const std::string& key) override {
        auto it = dictionaries_.find(key);
        if (it == dictionaries_.end()) throw Kelda::KeyNotFoundError(key);
        return it->second;
    }
    std::string identifier() const override { return "FixedValues"; }
    // Has to be true from the start: AddOnUpdated drops its listener, so code that waited for an
    // update would not be called back.
    bool isDone() const override { return true; }

private:
    std::map<std::string, RemoteDictionary> dictionaries_;
};

class RevenueLevelAnalyticsTest : public TestSupport::FrameworkFixture {
protected:
    // The store is emptied before the class state is reset, so nothing counted or marked as sent
    // by an earlier test is left to read and each test begins like a new installation.
    RevenueLevelAnalyticsTest() {
        Platform::PlayerPrefs::DeleteAll();
        RevenueLevelAnalytics::ResetForTests();
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        // Records each event as one string, its name and its fields, such as "level_a
        // value:2.5;currency:USD", so one comparison checks names, values and order together.
        Kelda::AnalyticsManager::OnLogEvent().Add(
            Kelda::Delegate<void(const std::string&, const Kelda::AnalyticsFields&)>(
                this, 1, [this](const std::string& name, const Kelda::AnalyticsFields& fields) {
                    sent.push_back(name + " " +
                                   Kelda::AnalyticsManager::ConvertFieldsToString(fields));
                }));
    }
    ~RevenueLevelAnalyticsTest() override { RevenueLevelAnalytics::ResetForTests(); }

    // The service has to be in place before Init, which takes the thresholds from it. A test may
    // count impressions before calling this, or call it again after a reset to play the next run.
    void UseThresholds(RemoteDictionary d) {
        RemoteConfig::SetService(std::make_unique<FixedValues>(
            std::map<std::string, RemoteDictionary>{{"KeldaAdsDepthLevel", std::move(d)}}));
        RevenueLevelAnalytics::Init();
    }
    void Impressions(int n) {
        for (int i = 0; i < n; ++i) {
            AdMetaData meta;
            // A half has an exact binary form, so sums carry no rounding error and print cleanly:
            // five impressions give 2.5. Thresholds count impressions, not money: a threshold of 5
            // is reached at a revenue of 2.5.
            meta.revenue = 0.5;
            RevenueLevelAnalytics::Collect(meta);
        }
    }
    std::vector<std::string> sent;
};

TEST_F(RevenueLevelAnalyticsTest, EachThresholdSendsItsEventOnceAtTheImpressionThatReachesIt) {
    // One threshold is an integer and one a double, as both kinds count as numbers; the text "7"
    // does not, though it could be parsed as one.
    UseThresholds({{"level_a", int64_t{5}}, {"level_b", 10.0}, {"words", std::string("7")}});
    ASSERT_TRUE(RevenueLevelAnalytics::config.has_value());
    EXPECT_EQ(RevenueLevelAnalytics::config->size(), 2u);  // the text value is ignored
    Impressions(4);
    EXPECT_TRUE(sent.empty());
    Impressions(1);
    EXPECT_EQ(sent, (std::vector<std::string>{"level_a value:2.5;currency:USD"}));
    Impressions(5);
    EXPECT_EQ(sent, (std::vector<std::string>{"level_a value:2.5;currency:USD",
                                              "level_b value:5;currency:USD"}));
    Impressions(10);
    EXPECT_EQ(sent.size(), 2u);
    // The mark for a sent event is stored under a fixed prefix followed by the event's own name,
    // so renaming an event remotely would make it count as unsent.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("keldaAdsAnalyticlevel_a"), 1);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("keldaAdsAnalyticlevel_b"), 1);

    // The next run reads the thresholds again but sends neither event a second time.
    RevenueLevelAnalytics::ResetForTests();
    UseThresholds({{"level_a", int64_t{5}}, {"level_b", int64_t{10}}});
    Impressions(12);
    EXPECT_EQ(sent.size(), 2u);
    // Thresholds already sent are left out, so config holds a value that is empty. That differs
    // from the case without the remote key, where config holds no value at all.
    EXPECT_TRUE(RevenueLevelAnalytics::config->empty());
}

TEST_F(RevenueLevelAnalyticsTest, AJumpPastTwoThresholdsSendsTheLargerThenTheSmallerNext) {
    // These are counted although no thresholds exist yet. The 12th impression then finds both 5
    // and 10 passed and sends the larger; the 13th sends the smaller, so one impression sends at
    // most one event here.
    Impressions(11);  // before the remote values arrive
    UseThresholds({{"level_a", int64_t{5}}, {"level_b", int64_t{10}}});
    Impressions(1);
    ASSERT_EQ(sent.size(), 1u);
    // rfind from position 0 is a prefix test: the name is checked and the revenue is left open.
    EXPECT_EQ(sent[0].rfind("level_b ", 0), 0u);
    Impressions(1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].rfind("level_a ", 0), 0u);
}

TEST_F(RevenueLevelAnalyticsTest, WithoutTheRemoteKeyNothingIsSent) {
    RemoteConfig::SetService(
        std::make_unique<FixedValues>(std::map<std::string, RemoteDictionary>{}));
    // GetDictionary throws here; Init has to absorb that and leave config unset, and later
    // impressions must cope with the unset value.
    RevenueLevelAnalytics::Init();
    EXPECT_FALSE(RevenueLevelAnalytics::config.has_value());
    Impressions(50);
    EXPECT_TRUE(sent.empty());
}

// --- Across restarts ---

// Impressions in each run (the program starts again between two runs, with the same thresholds)
// and the events sent in all, in order.
struct RestartCase {
    const char* name;
    std::vector<int> impressionsPerRun;
    std::vector<std::string> sent;
};

class RevenueAcrossRuns : public RevenueLevelAnalyticsTest,
                          public testing::WithParamInterface<RestartCase> {
protected:
    // Save comes before Reload so that the counts and marks go through the store, and the class
    // state is dropped last. The sent list is kept, so it gathers the events of all runs.
    void Restart() {
        Platform::PlayerPrefs::Save();
        Platform::PlayerPrefs::Reload();
        RevenueLevelAnalytics::ResetForTests();
    }
};

TEST_P(RevenueAcrossRuns, ThresholdsCountEveryImpressionSinceInstallation) {
    const RestartCase& c = GetParam();
    for (size_t run = 0; run < c.impressionsPerRun.size(); ++run) {
        if (run > 0) Restart();
        // With {1, 1, 3} the count reaches 1, then 2, and the third run takes it to 5: level_a
        // goes out at 3 (3 x 0.5 = 1.5) and level_b at 5 (2.5). The revenue must therefore carry
        // over as well as the count.
        UseThresholds({{"level_a", int64_t{3}}, {"level_b", int64_t{5}}});
        Impressions(c.impressionsPerRun[run]);
    }
    EXPECT_EQ(sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RevenueAcrossRuns,
    testing::Values(
        RestartCase{"BothInOneRun",
                    {5},
                    {"level_a value:1.5;currency:USD", "level_b value:2.5;currency:USD"}},
        RestartCase{"OnePassedOverTwoRuns", {2, 1}, {"level_a value:1.5;currency:USD"}},
        RestartCase{"EachInItsOwnRun",
                    {3, 2},
                    {"level_a value:1.5;currency:USD", "level_b value:2.5;currency:USD"}},
        RestartCase{"OverThreeRuns",
                    {1, 1, 3},
                    {"level_a value:1.5;currency:USD", "level_b value:2.5;currency:USD"}},
        RestartCase{"AlreadySentNotAgain",
                    {5, 5, 1},
                    {"level_a value:1.5;currency:USD", "level_b value:2.5;currency:USD"}}),
    [](const testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

TEST_F(RevenueLevelAnalyticsTest, AStoredRevenueThatIsNotANumberCountsFromZero) {
    // Bad text affects the revenue alone: the first impression still reaches the threshold of 1,
    // and its value is 0 + 0.5.
    Platform::PlayerPrefs::SetString("keldaAdsRevenue", "lots");
    UseThresholds({{"level_a", int64_t{1}}});
    Impressions(1);
    EXPECT_EQ(sent, (std::vector<std::string>{"level_a value:0.5;currency:USD"}));
    EXPECT_TRUE(log_.Contains(Platform::LogType::Warning,
                              "Kelda ADS ► The stored ad revenue \"lots\" is not a number; "
                              "counting from 0"));
}

}  // namespace
