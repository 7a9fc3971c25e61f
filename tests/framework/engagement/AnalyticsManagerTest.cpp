// AnalyticsManagerTest.cpp: event name rules, field strings, screen views of scene changes, and
// the forwarder's sampling and parameter conversion into the service.
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "framework/engagement/AnalyticsForwarder.h"
#include "framework/engagement/AnalyticsManager.h"
#include "framework/engagement/RemoteConfig.h"
#include "framework/engagement/Utf8Cut.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Random.h"
#include "support/FrameworkFixture.h"

using namespace Kelda;
using Platform::Application;
using Platform::LogType;
using Platform::RuntimePlatform;

namespace {

// Records what reaches the service.
class RecordingService : public IAnalyticsService {
public:
    // For a plain event `screenClass` stays empty.
    struct Call {
        std::string kind, name, screenClass;
        AnalyticsParameters parameters;
    };
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        calls->push_back({"event", name, "", parameters});
    }
    void LogScreenView(const std::string& screenClass, const std::string& screenName,
                       const AnalyticsParameters& parameters) override {
        // `Call` stores the name before the class, the reverse of this method's parameters.
        calls->push_back({"screen", screenName, screenClass, parameters});
    }
    // Points into the fixture, because the service itself is handed over to the forwarder and the
    // test keeps no access to it.
    std::vector<Call>* calls;
};

class AnalyticsManagerTest : public TestSupport::FrameworkFixture {
protected:
    AnalyticsManagerTest() {
        // Set to a device platform, since desktop runs raise no events and the editor applies
        // stricter name rules.
        Application::SetPlatform(RuntimePlatform::Android);
        AnalyticsManager::OnLogEvent().Add(
            [this](const std::string& name, const AnalyticsFields& fields) {
                events.push_back({name, fields});
            });
    }
    // Connects the forwarder to a recording service, as the start-up does with the real one.
    void Forward() {
        auto service = std::make_unique<RecordingService>();
        // Must be set before the move below, after which `service` is empty.
        service->calls = &calls;
        AnalyticsForwarder::SetService(std::move(service));
        AnalyticsForwarder::Startup();
    }

    std::vector<std::pair<std::string, AnalyticsFields>> events;
    std::vector<RecordingService::Call> calls;
};

const std::string kLengthError =
    "Kelda Analytics ► Invalid parameter name: Param names can be 1..40 characters long!";

TEST_F(AnalyticsManagerTest, EventNamesOfOneToFortyBytesPass) {
    AnalyticsManager::Log(std::string(40, 'e'), AnalyticsFields{});
    ASSERT_EQ(events.size(), 1u);
    // Both sides of the limit: 41 bytes is one too many, and an empty name is one too few.
    for (const std::string& bad : {std::string(41, 'e'), std::string()}) {
        // Cleared for each name, so that the second one has to log its own error.
        log_.Clear();
        AnalyticsManager::Log(bad, AnalyticsFields{});
        EXPECT_TRUE(log_.Contains(LogType::Error, kLengthError)) << bad.size();
    }
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnalyticsManagerTest, FieldNamesWithDotsAreDroppedInTheEditorOnly) {
    AnalyticsManager::Log("level", "level.id", int32_t{3});
    EXPECT_EQ(events.size(), 1u);  // on a device the event is sent
    Application::SetPlatform(RuntimePlatform::Editor);
    // The same call as before, now refused as a whole: the event count stays at 1.
    AnalyticsManager::Log("level", "level.id", int32_t{3});
    // The editor's tag is coloured; the message follows it.
    EXPECT_TRUE(log_.ContainsSubstring(
        "</color>Invalid parameter name: Param names may only contain alphanumeric "
        "characters and underscores '_', and must start with an alphabetic character.\nName: "
        "level.id"));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnalyticsManagerTest, DesktopRunsRaiseNoEvents) {
    Application::SetPlatform(RuntimePlatform::Desktop);
    AnalyticsManager::LogStartApplication();
    EXPECT_TRUE(events.empty());
}

TEST_F(AnalyticsManagerTest, FieldStringsConvertToTypedFields) {
    // Fields are separated by semicolons and the name ends at the colon. 15 becomes an integer,
    // 2.5 a float, and the space before "hi" is dropped.
    const AnalyticsFields fields =
        AnalyticsManager::ConvertStringToFieldss("score:15;time:2.5;note: hi");
    EXPECT_EQ(fields, (AnalyticsFields{
                          {"score", int32_t{15}}, {"time", 2.5f}, {"note", std::string("hi")}}));
    // Text without a colon becomes a single field named "message".
    EXPECT_EQ(AnalyticsManager::ConvertStringToFieldss("hello"),
              (AnalyticsFields{{"message", std::string("hello")}}));
    // Too large for 32 bits, or two dots: text.
    EXPECT_EQ(AnalyticsManager::ConvertStringToFieldss("a:99999999999;b:1.2.3"),
              (AnalyticsFields{{"a", std::string("99999999999")}, {"b", std::string("1.2.3")}}));
    // Writing the fields back keeps their order but not the dropped space, so the result is not
    // the input byte for byte.
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(fields), "score:15;time:2.5;note:hi");
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString({}), "");
}

// A locale whose decimal separator is a comma, as on many players' phones.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(AnalyticsManagerTest, NumbersInFieldStringsIgnoreTheLocale) {
    // The new locale takes ownership of the facet, so it is not deleted here. Being global, it
    // affects all code that formats or reads numbers by locale.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
    const AnalyticsFields fields = AnalyticsManager::ConvertStringToFieldss("time:2.5");
    const std::string text = AnalyticsManager::ConvertFieldsToString({{"ratio", 0.25}});
    // Restored before the checks, so that a failure message is not printed with the comma locale.
    std::locale::global(previous);
    EXPECT_EQ(fields, (AnalyticsFields{{"time", 2.5f}}));
    EXPECT_EQ(text, "ratio:0.25");
}

TEST_F(AnalyticsManagerTest, ARepeatedFieldNameKeepsTheLastValueAndIsLogged) {
    // The second "a" replaces the value 1 with 2, leaving two fields from three entries.
    const AnalyticsFields fields = AnalyticsManager::ConvertStringToFieldss("a:1;b:x;a:2");
    EXPECT_EQ(fields, (AnalyticsFields{{"a", int32_t{2}}, {"b", std::string("x")}}));
    EXPECT_TRUE(log_.Contains(LogType::Warning,
                              "Kelda Analytics ► Duplicate field name: a; the last value is kept"));
}

TEST_F(AnalyticsManagerTest, SceneChangesLogScreenViews) {
    AnalyticsManager::ListenToSceneChanges();
    Platform::SceneManager::RegisterScene("Main_Grid", [](Platform::Scene) {});
    Platform::SceneManager::RegisterScene("None", [](Platform::Scene) {});
    // A scene named "None" is loaded without a screen view.
    Platform::SceneManager::LoadScene("None");
    // A load takes effect when the engine steps, so each one gets its own step before the next
    // begins.
    engine().Step();
    Platform::SceneManager::LoadScene("Main_Grid");
    engine().Step();
    // A mode other than the default is appended to the scene's name, giving "Main_Grid_2".
    AnalyticsManager::game_mode = 2;
    Platform::SceneManager::LoadScene("Main_Grid");
    engine().Step();
    // A listener may rename the view, or silence it with an empty name.
    AnalyticsManager::OnScreenViewLog().Add(
        [](std::string& name, Platform::Scene) { name.clear(); });
    Platform::SceneManager::LoadScene("Main_Grid");
    engine().Step();
    // Four loads give two events: "None" and the view whose name was cleared are left out.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "LogScreen");
    EXPECT_EQ(events[0].second, (AnalyticsFields{{"message", std::string("Main_Grid")}}));
    EXPECT_EQ(events[1].second, (AnalyticsFields{{"message", std::string("Main_Grid_2")}}));
}

TEST(Utf8CutTest, CutsOnCharacterBoundaries) {
    // `limit` counts bytes, not characters. The euro sign takes three bytes, so a limit of 4 keeps
    // one of the two and leaves the fourth byte unused.
    struct Case {
        std::string text;
        size_t limit;
        std::string expected;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"a\xC3\xA9", 2, "a"},  // é would be split
        {"a\xC3\xA9", 3, "a\xC3\xA9"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 4, "\xE2\x82\xAC"},  // €€
        {"\xF0\x9F\x98\x80z", 3, ""},                     // a 4-byte emoji
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8Cut(c.text, c.limit), c.expected) << c.text;
}

TEST_F(AnalyticsManagerTest, TheForwarderKeepsSixtyFourBitsAndCutsTextOnCharacters) {
    // This is 2^53 + 1, the first positive integer that a double cannot hold, so a conversion
    // through floating point would change it.
    EXPECT_EQ(AnalyticsForwarder::Convert(int64_t{9007199254740993}),
              AnalyticsParameter::Value(int64_t{9007199254740993}));
    EXPECT_EQ(AnalyticsForwarder::Convert(int32_t{-7}), AnalyticsParameter::Value(int64_t{-7}));
    // A field without a value is sent as the integer 0.
    EXPECT_EQ(AnalyticsForwarder::Convert(std::monostate{}), AnalyticsParameter::Value(int64_t{0}));
    EXPECT_EQ(AnalyticsForwarder::Convert(2.5f), AnalyticsParameter::Value(2.5));
    // The spaces are trimmed before the cut. The remaining text is 99 + 2 = 101 bytes; a cut at
    // 100 would split the last letter, so it is dropped whole and 99 bytes remain. Cutting first
    // would have counted the two leading spaces and kept fewer letters.
    const std::string text = "  " + std::string(99, 'a') + "\xD0\x96" + "  ";  // Ж at byte 100
    EXPECT_EQ(AnalyticsForwarder::Convert(text), AnalyticsParameter::Value(std::string(99, 'a')));
}

TEST_F(AnalyticsManagerTest, TheForwarderSendsEventsAndSampledScreenViews) {
    Forward();
    AnalyticsForwarder::Startup();  // subscribing again keeps one listener
    // Set by hand after the start-up, so this test does not depend on the random sampling.
    AnalyticsForwarder::collectScreenView = true;
    AnalyticsManager::LogStartApplication();
    AnalyticsManager::Log("LevelStarted", AnalyticsFields{{"level_number", int32_t{3}}});
    AnalyticsManager::Log(AnalyticsEvents::LogScreen, "main");
    // Read when the event is forwarded, so the next screen view is held back although it was
    // logged.
    AnalyticsForwarder::collectScreenView = false;
    AnalyticsManager::Log(AnalyticsEvents::LogScreen, "game_1");
    // Four events were logged and one screen view was held back. A second listener from the
    // repeated start-up would have doubled the count.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind + " " + calls[0].name, "event StartApplication");
    EXPECT_TRUE(calls[0].parameters.empty());
    // The 32-bit 3 arrives widened to 64 bits.
    EXPECT_EQ(calls[1].parameters, (AnalyticsParameters{{"level_number", int64_t{3}}}));
    EXPECT_EQ(calls[2].kind + " " + calls[2].name + " " + calls[2].screenClass,
              "screen main game.scene");
}

TEST_F(AnalyticsManagerTest, ScreenViewSamplingFollowsTheRemoteValue) {
    // No remote configuration: the factor 10 gives about one run in ten.
    int collected = 0;
    // A fixed seed makes the thousand draws repeatable, so the range checked below cannot fail by
    // chance.
    AnalyticsForwarder::SeedSampling(7);
    // The first number that the game's generator must give after being seeded with 7, taken from a
    // separate generator.
    const uint32_t gameDraw = Platform::RandomGenerator(7).NextUInt();
    Platform::Random::InitState(7);
    for (int run = 0; run < 1000; ++run) {
        AnalyticsForwarder::RefreshCollectScreenViewEvent();
        // The flag adds 1 when it is true, so this counts the sampled runs; about 100 of 1000 are
        // expected.
        collected += AnalyticsForwarder::collectScreenView;
    }
    EXPECT_GT(collected, 50);
    EXPECT_LT(collected, 150);
    // The game's own numbers are untouched by the sampling.
    EXPECT_EQ(Platform::Random::generator().NextUInt(), gameDraw);
    // A factor of 1 leaves nothing to chance: each run is collected.
    AnalyticsForwarder::screenViewReduceFactor = 1;
    for (int run = 0; run < 20; ++run) {
        AnalyticsForwarder::RefreshCollectScreenViewEvent();
        EXPECT_TRUE(AnalyticsForwarder::collectScreenView);
    }
    // The key begins with the Cyrillic capital Es.
    EXPECT_EQ(std::string(AnalyticsForwarder::kSamplingKey).substr(0, 2), "\u0421");
}

}  // namespace
