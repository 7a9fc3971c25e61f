// StaticStartupTest.cpp: the start-up table runs once in order, a failing method is logged and
// the others still run, and the settings' switch makes every method stop at Done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/core/KeldaStartup.h"
#include "framework/core/StaticStartup.h"
#include "platform/services/Resources.h"
#include "support/FrameworkFixture.h"
#include "support/TempFolder.h"

using namespace Kelda;

namespace {

// Named functions are put in a static table and run by one call, and the tests record which of
// them ran. A function that throws is logged under its name without stopping the next, while the
// settings' switch works from inside: `Done` throws a skip error that ends the function without a
// log entry. The last test runs the framework's own table to see that the pause manager then
// answers application events.
class StaticStartupTest : public TestSupport::FrameworkFixture {
protected:
    std::vector<std::string> calls;
};

TEST_F(StaticStartupTest, RunsEachMethodOnceInOrder) {
    StaticStartup::Register("A", [this] { calls.push_back("A"); });
    StaticStartup::Register("B", [this] { calls.push_back("B"); });
    // A name already in the table is ignored: the first function for "A" stays, and "A again" is
    // not recorded.
    StaticStartup::Register("A", [this] { calls.push_back("A again"); });
    StaticStartup::RunAll();
    // The second run finds the table already run and calls nothing.
    StaticStartup::RunAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(StaticStartup::HasRun());
}

TEST_F(StaticStartupTest, FailingMethodIsLoggedAndTheNextStillRuns) {
    StaticStartup::Register("Broken", [] { throw std::runtime_error("no service"); });
    StaticStartup::Register("Fine", [this] { calls.push_back("Fine"); });
    StaticStartup::RunAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"Fine"}));
    EXPECT_TRUE(log().Contains(Platform::LogType::Exception, "Broken runtime_error - no service"));
}

TEST_F(StaticStartupTest, SwitchedOffEveryMethodStopsAtDoneQuietly) {
    const TestSupport::TempFolder folder("startup-off");
    const auto& dir = folder.path();
    std::ofstream(dir / "ProjectSettings.json") << R"({"static_startup_initialization": false})";
    // The content root is shared by the whole process, so the old value is kept and put back at
    // the end.
    const std::string previous = Platform::Resources::contentRoot();
    Platform::Resources::SetContentRoot(dir.string());

    StaticStartup::Register("Service", [this] {
        // With the switch off this throws, so the line after it is not reached.
        StaticStartup::Done("Service");
        calls.push_back("past Done");
    });
    KeldaStartup::Run();  // the framework's own methods too: none may subscribe
    EXPECT_TRUE(calls.empty());
    // An event converts to false while it has no listeners, which shows that the pause manager did
    // not subscribe.
    EXPECT_FALSE(ApplicationEventAgent::applicationPause());
    EXPECT_EQ(log().Count(Platform::LogType::Exception) + log().Count(Platform::LogType::Error),
              0u);

    Platform::Resources::SetContentRoot(previous);
}

TEST_F(StaticStartupTest, SkipErrorCarriesItsMessage) {
    // Switched off directly here, with no settings file needed.
    StaticStartup::set_enabled(false);
    try {
        StaticStartup::Done("X");
        FAIL();
    } catch (const StaticStartupSkip& e) {
        EXPECT_STREQ(e.what(), "by Kelda Settings.");
    }
}

TEST_F(StaticStartupTest, FrameworkStartupSubscribesThePauseManager) {
    KeldaStartup::Run();
    EXPECT_NE(NextFrameCallAgent::Instance(), nullptr);
    // The pause takes effect because the start-up subscribed the manager; this fixture does not
    // call its `Startup`.
    engine().SendApplicationPause(true);
    EXPECT_TRUE(PauseManager::IsPaused());
    engine().SendApplicationPause(false);
    EXPECT_FALSE(PauseManager::IsPaused());
}

}  // namespace
