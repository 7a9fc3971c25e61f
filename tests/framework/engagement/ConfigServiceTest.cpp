// ConfigServiceTest.cpp: remote values fetched on the service's thread from a local file or a
// loopback HTTPS server, completed on the main thread through the next-frame queue: success,
// garbage, a timeout, the cached copy, typed lookups with defaults, and callbacks added before
// completion running exactly once.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "framework/engagement/AnalyticsForwarder.h"
#include "framework/engagement/ConfigService.h"
#include "framework/engagement/InvalidService.h"
#include "framework/engagement/RemoteConfig.h"
#include "platform/services/Application.h"
#include "platform/services/Files.h"
#include "support/FrameworkFixture.h"
#include "support/TempFolder.h"
#include "support/TestHttpsServer.h"

using namespace Kelda;
using Platform::Files;
using TestSupport::WaitFor;

namespace {

const char* kDocument =
    R"({"title":"Winter","big":9007199254740993,"half":"2.5","on":true,)"
    R"("depth":"{\"level_4\":4,\"ratio\":0.5,\"name\":\"x\"}","СuttingScreenViewEvent":1})";

// A loopback socket that listens but never accepts: a TLS handshake with it never ends.
void SilentListener(int& fd, uint16_t& port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
}

class ConfigServiceTest : public TestSupport::FrameworkFixture {
protected:
    ConfigServiceTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ww-config-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        NextFrameCall::EnsureAgent();
    }
    ~ConfigServiceTest() override {
        RemoteConfig::ResetForTests();
        std::filesystem::remove_all(folder_);
    }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    std::string Cache() const { return File("cache.json"); }
    ConfigService::Options Options(const std::string& address) {
        ConfigService::Options o;
        o.address = address;
        o.cachePath = Cache();
        o.https.caFile = cert_.cert();
        o.https.timeoutMs = 5000;
        return o;
    }
    // Installs a service for the address and runs frames until it is done.
    ConfigService& Use(ConfigService::Options options) {
        auto service = std::make_unique<ConfigService>(std::move(options));
        ConfigService& s = *service;
        RemoteConfig::SetService(std::move(service));
        EXPECT_TRUE(WaitFor([&] {
            engine().Step();
            return s.isDone();
        }));
        return s;
    }
    std::string Served(const std::string& text) {
        const std::string path = File("served.json");
        EXPECT_TRUE(Files::WriteAllTextAtomic(path, text));
        return path;
    }

    TestSupport::TestCertificate cert_;
    std::filesystem::path folder_;
};

TEST_F(ConfigServiceTest, ValuesOfALocalFileAreTypedAndKeptInTheCache) {
    ConfigService& s = Use(Options(Served(kDocument)));
    EXPECT_EQ(s.source(), "remote");
    EXPECT_EQ(RemoteConfig::GetString("title", ""), "Winter");
    EXPECT_EQ(RemoteConfig::GetInt("big", 0), 9007199254740993);  // all 64 bits
    EXPECT_EQ(RemoteConfig::GetDouble("half", 0), 2.5);           // whatever the locale
    EXPECT_TRUE(RemoteConfig::GetBool("on", false));
    EXPECT_EQ(
        RemoteConfig::GetDictionary("depth", {}),
        (RemoteDictionary{{"level_4", int64_t{4}}, {"ratio", 0.5}, {"name", std::string("x")}}));
    // Missing or mistyped keys give the default, or the error when asked for.
    EXPECT_EQ(RemoteConfig::GetInt("missing", 5), 5);
    EXPECT_EQ(RemoteConfig::GetInt("title", 6), 6);
    EXPECT_THROW(RemoteConfig::GetInt("missing", 5, true), KeyNotFoundError);
    EXPECT_EQ(nlohmann::json::parse(Files::ReadAllText(Cache()).value_or("null")),
              nlohmann::json::parse(kDocument));
    // The sampling value 1 makes every run collect screen views.
    AnalyticsForwarder::collectScreenView = false;
    AnalyticsForwarder::RefreshCollectScreenViewEvent();
    EXPECT_TRUE(AnalyticsForwarder::collectScreenView);
}

TEST_F(ConfigServiceTest, GarbageKeepsTheCachedCopy) {
    ASSERT_TRUE(Files::WriteAllTextAtomic(Cache(), R"({"title":"Cached"})"));
    for (const char* garbage : {"not json at all", "[1,2,3]", "{\"title\": "}) {
        SCOPED_TRACE(garbage);
        RemoteConfig::ResetForTests();
        ConfigService& s = Use(Options(Served(garbage)));
        EXPECT_EQ(s.source(), "cache");
        EXPECT_EQ(RemoteConfig::GetString("title", "default"), "Cached");
        EXPECT_TRUE(log_.ContainsSubstring("the answer is not a JSON object"));
        EXPECT_EQ(Files::ReadAllText(Cache()).value_or(""), R"({"title":"Cached"})");
    }
}

TEST_F(ConfigServiceTest, WithoutACopyAFailedFetchLeavesTheDefaults) {
    ConfigService& s = Use(Options(File("absent.json")));
    EXPECT_EQ(s.source(), "none");
    EXPECT_TRUE(RemoteConfig::IsUpdated());
    EXPECT_EQ(RemoteConfig::GetInt("anything", 5), 5);
    EXPECT_FALSE(Files::Exists(Cache()));
}

TEST_F(ConfigServiceTest, TheDocumentIsFetchedOverHttps) {
    ASSERT_TRUE(cert_.ok());
    TestSupport::TestHttpsServer server(cert_, [](httplib::SSLServer& srv) {
        srv.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kDocument, "application/json");
        });
    });
    ASSERT_TRUE(server.ok());
    ConfigService& s = Use(Options(server.Url("/config")));
    EXPECT_EQ(s.source(), "remote");
    EXPECT_EQ(RemoteConfig::GetString("title", ""), "Winter");
}

TEST_F(ConfigServiceTest, AServerThatNeverAnswersTimesOut) {
    int fd = -1;
    uint16_t port = 0;
    ASSERT_NO_FATAL_FAILURE(SilentListener(fd, port));
    ConfigService::Options o = Options("https://127.0.0.1:" + std::to_string(port) + "/c");
    o.https.timeoutMs = 200;
    ConfigService& s = Use(std::move(o));
    ::close(fd);
    EXPECT_EQ(s.source(), "none");
    EXPECT_EQ(RemoteConfig::GetBool("on", true), true);
    EXPECT_TRUE(log_.ContainsSubstring("Remote config: fetching https://127.0.0.1:"));
}

TEST_F(ConfigServiceTest, CallbacksAddedBeforeCompletionRunOnceOnTheMainThread) {
    auto service = std::make_unique<ConfigService>(Options(Served(kDocument)));
    ConfigService& s = *service;
    RemoteConfig::SetService(std::move(service));
    int early = 0, late = 0;
    RemoteConfig::Update([&] { ++early; });
    // The worker has finished and queued the completion; the main thread has not run it yet.
    ASSERT_TRUE(WaitFor([] { return NextFrameCall::QueuedCount() > 0; }));
    EXPECT_FALSE(s.isDone());
    RemoteConfig::Update([&] { ++late; });
    EXPECT_EQ(early + late, 0);
    engine().Step();
    EXPECT_TRUE(s.isDone());
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    engine().Step();
    int after = 0;
    RemoteConfig::Update([&] { ++after; });  // done: at once
    EXPECT_EQ(after, 1);
    EXPECT_EQ(early + late, 2);
}

TEST_F(ConfigServiceTest, WithoutAnAddressEveryLookupGivesItsDefault) {
    RemoteConfig::SetAddress("");
    RemoteConfig::IService& s = RemoteConfig::GetService();
    EXPECT_EQ(s.identifier(), "RemoteConfig update");
    EXPECT_TRUE(RemoteConfig::IsUpdated());
    EXPECT_EQ(RemoteConfig::GetInt("key", 5, false), 5);
    try {
        RemoteConfig::GetString("colour", "", true);
        ADD_FAILURE() << "no error";
    } catch (const KeyNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("colour"), std::string::npos);
    }
    int called = 0;
    RemoteConfig::Update([&] { ++called; });
    EXPECT_EQ(called, 1);
}

// The program ends while a fetch still waits on a server that never answers: the worker is
// stopped on the way out and its completion reaches nothing that has already gone. The address
// is set before the queue is first used, as the game's command line does.
TEST(ConfigServiceExitTest, AProgramEndingMidFetchExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int fd = -1;
    uint16_t port = 0;
    ASSERT_NO_FATAL_FAILURE(SilentListener(fd, port));
    const std::string address = "https://127.0.0.1:" + std::to_string(port) + "/c";
    // Nothing is written there: a fetch that never succeeds keeps no copy.
    const TestSupport::TempFolder folder("ww-config-exit");
    const std::string data = folder.string();
    EXPECT_EXIT(
        {
            RemoteConfig::SetAddress(address);
            Platform::Application::SetPersistentDataPath(data);
            NextFrameCall::SetMainThread();
            RemoteConfig::GetService();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // The child runs this test afresh and leaves by exit, past the folder's destructor.
            std::filesystem::remove_all(data);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    ::close(fd);
}

}  // namespace
