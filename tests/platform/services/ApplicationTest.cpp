// ApplicationTest.cpp: where the data and cache folders are, the settable platform kind and
// reachability, the quit request reaching the engine, and opening web pages safely.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Application.h"
#include "platform/services/Files.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // Only the first call for a name saves the old value. Later calls in the same test would
    // otherwise save a value the test had set itself, and the destructor would put that one back.
    // A null value unsets the variable.
    void Set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // Copied into a string because the pointer from getenv may no longer be valid once the
            // variable is changed. The empty optional marks a variable that was not set, which
            // differs from one set to an empty value.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Variables that did not exist before are removed again, not left behind as empty ones.
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Fixture without an engine: these parts of Application are static and work alone. As that state
// outlives a test, it is reset both before and after each one, so the order of tests does not
// matter.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests do not share a folder. Clearing it first removes
        // what an aborted run may have left.
        dir_ = fs::temp_directory_path() /
               ("ww-app-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Application::ResetForTests();
    }
    void TearDown() override {
        Application::ResetForTests();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    // Restored when the fixture is destroyed, which is after TearDown, so TearDown still runs with
    // the test's own variables.
    ScopedEnv env_;
    TestSupport::LogCapture log_;
};

TEST_F(ApplicationTest, DataAndCacheFoldersFollowTheSettingThenXdgThenHome) {
    const std::string home = (dir_ / "home").string();
    // Points HOME into the test folder, since asking for a path also creates it and must not touch
    // the real home folder.
    env_.Set("HOME", home.c_str());
    env_.Set("XDG_DATA_HOME", nullptr);
    env_.Set("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(Application::persistentDataPath(), home + "/.local/share/wordwheel");
    EXPECT_EQ(Application::temporaryCachePath(), home + "/.cache/wordwheel");
    EXPECT_TRUE(fs::is_directory(home + "/.local/share/wordwheel")) << "created when asked for";
    EXPECT_TRUE(fs::is_directory(home + "/.cache/wordwheel"));

    Application::ResetForTests();
    const std::string xdgData = (dir_ / "xdg-data").string(),
                      xdgCache = (dir_ / "xdg-cache").string();
    // HOME stays set, so the results below show that the XDG variables come before it.
    env_.Set("XDG_DATA_HOME", xdgData.c_str());
    env_.Set("XDG_CACHE_HOME", xdgCache.c_str());
    EXPECT_EQ(Application::persistentDataPath(), xdgData + "/wordwheel");
    EXPECT_EQ(Application::temporaryCachePath(), xdgCache + "/wordwheel");

    // Relative XDG paths are ignored, as the base-directory rules ask.
    Application::ResetForTests();
    env_.Set("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(Application::persistentDataPath(), home + "/.local/share/wordwheel");

    // The program's --data-dir wins; the folder is made again if it went away.
    const std::string chosen = (dir_ / "chosen" / "data").string();
    // Set while XDG_DATA_HOME and HOME are both present, so the explicit choice has to beat both.
    // Neither level of the chosen path exists yet.
    Application::SetPersistentDataPath(chosen);
    Application::SetTemporaryCachePath((dir_ / "chosen" / "cache").string());
    EXPECT_EQ(Application::persistentDataPath(), chosen);
    fs::remove_all(chosen);
    // This call alone has to bring the folder back, as nothing else runs between the removal and
    // the check.
    EXPECT_EQ(Application::persistentDataPath(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(Application::temporaryCachePath(), (dir_ / "chosen" / "cache").string());
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), home + "/.local/share/wordwheel");
}

TEST_F(ApplicationTest, PlatformKindReachabilityAndIdentity) {
    // Mobile and editor are derived from the platform kind. Each row gives both answers, so
    // Desktop must be neither and Editor must not count as mobile.
    struct Case {
        RuntimePlatform platform;
        bool mobile, editor;
    } cases[] = {
        {RuntimePlatform::Desktop, false, false},
        {RuntimePlatform::Android, true, false},
        {RuntimePlatform::IOS, true, false},
        {RuntimePlatform::Editor, false, true},
    };
    EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
    for (const Case& c : cases) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::platform(), c.platform);
        EXPECT_EQ(Application::isMobilePlatform(), c.mobile);
        EXPECT_EQ(Application::isEditor(), c.editor);
    }
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);

    EXPECT_EQ(Application::version(), "1.0.0");
    EXPECT_EQ(Application::identifier(), "com.wordwheel.game");
    Application::SetVersion("2.3.4");
    Application::SetIdentifier("com.wordwheel.test");
    EXPECT_EQ(Application::version(), "2.3.4");
    EXPECT_EQ(Application::identifier(), "com.wordwheel.test");

    // Puts the defaults back after all the setters were used, which the fixture relies on to keep
    // tests apart.
    Application::ResetForTests();
    EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::version(), "1.0.0");
}

class ApplicationQuitTest : public TestSupport::EngineFixture {
protected:
    // Runs before the base fixture's members are destroyed, and keeps the static Application state
    // from reaching the next test.
    ~ApplicationQuitTest() override { Application::ResetForTests(); }
};

TEST_F(ApplicationQuitTest, QuitReachesTheRunningEngine) {
    EXPECT_FALSE(Application::quitRequested());
    engine().Step();
    Application::Quit();
    // The request is seen in two places: Application remembers it, and the running engine is told
    // directly.
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(engine().quitRequested());
    // No frame is needed in between: a request made before Run must already end it. If Run missed
    // it, the test would hang rather than fail.
    engine().Run();  // returns at once
}

TEST_F(ApplicationTest, OnlyWebAddressesReachTheOpener) {
    std::vector<std::string> opened;
    // Takes the place of the system opener, so no browser starts. It refers to the local list, so
    // it must not be called after this test body.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme is matched without regard to case, but the address is handed on exactly as given.
    for (const char* url :
         {"https://example.com/page?q=1", "http://example.com", "HTTPS://EXAMPLE.COM/"})
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    // Refused here are other schemes, a missing host, spaces and line breaks, a missing scheme,
    // and a leading dash, which a command could take for an option.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com",
                            "https://", "https:///path", "http://a b", "https://example.com/\nnext",
                            "example.com", "", "-https://example.com"})
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    // Comparing the full list also proves that no refused address reached the opener, which the
    // return value alone would not show.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/page?q=1",
                                                "http://example.com", "HTTPS://EXAMPLE.COM/"}));
    EXPECT_TRUE(log_.Contains(LogType::Warning,
                              "[Application] OpenURL refused an address that is not http or https: "
                              "file:///etc/passwd"));
}

TEST_F(ApplicationTest, TheSystemOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open on PATH records the arguments it was given.
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const fs::path record = dir_ / "args.txt";
    const fs::path script = bin / "xdg-open";
    // The script prints the number of arguments and then each argument, all ended by a bar, so one
    // argument gives 1|address|. It writes to a .part file and renames it, so the waiting loop
    // below cannot find a half-written record.
    ASSERT_TRUE(Files::WriteAllTextAtomic(
        script.string(), "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + record.string() +
                             ".part\"\nmv \"" + record.string() + ".part\" \"" + record.string() +
                             "\"\n"));
    ::chmod(script.c_str(), 0755);
    env_.Set("PATH", (bin.string() + ":/usr/bin:/bin").c_str());

    // This file would appear only if a shell had run one of the touch commands held in the
    // address.
    const fs::path marker = dir_ / "injected";
    // Packs in characters a shell would act on: a semicolon, $( ), both quotes and backquotes.
    // ${IFS} stands where a space would be, because an address with a real space is refused before
    // it gets to the opener.
    const std::string url = "https://example.com/?a=1;touch${IFS}" + marker.string() +
                            "&b=$(touch${IFS}" + marker.string() + ")'\"`id`";
    ASSERT_TRUE(Application::OpenURL(url));
    // OpenURL may return before the script has finished, so this waits for the record, at most 500
    // times 10 ms, or 5 s.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Files::ReadAllText(record.string()).value_or("<not run>"), "1|" + url + "|");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ApplicationTest, AMissingSystemOpenerIsReported) {
    // This folder is never created, so the lookup finds nothing. setenv copies the text, so the
    // temporary string may go away after the call.
    env_.Set("PATH", (dir_ / "empty").string().c_str());
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log_.Contains(
        LogType::Warning,
        "[Application] OpenURL: xdg-open was not found; cannot open https://example.com"));
}

}  // namespace
