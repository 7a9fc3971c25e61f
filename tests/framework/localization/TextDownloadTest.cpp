// TextDownloadTest.cpp: downloaded text tables against a loopback https server with a
// certificate made for the test: success and the cache, 404, a server that never answers, an
// oversized body, garbage, a broken cache entry, and the shipped table when offline.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "framework/core/NextFrameCall.h"
#include "framework/localization/LoadableLangText.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/localization/LocalizationText.h"
#include "framework/localization/TextDownload.h"
#include "platform/services/Files.h"
#include "support/LocalizationFixture.h"

using namespace Kelda::Localization;
using Platform::LogType;

namespace {

// A self-signed certificate for 127.0.0.1, made once per test process (CTest runs each case in
// a process of its own, side by side, so each makes its own) and removed with the process.
struct Certificate {
    std::string dir, cert, key;
    bool ok = false;

    // ok becomes true only if the shell command exits with 0. Without a working openssl program it
    // stays false, and the tests that need the server are skipped instead of failing.
    Certificate() {
        dir = ::testing::TempDir() + "loc_https_cert_" + std::to_string(::getpid());
        std::filesystem::create_directories(dir);
        cert = dir + "/cert.pem";
        key = dir + "/key.pem";
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key + "' -out '" + cert + "' >/dev/null 2>&1";
        ok = std::system(command.c_str()) == 0;
    }
    // The error_code form reports a failed removal instead of throwing, since an exception leaving
    // a destructor would end the process.
    ~Certificate() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A copy's destructor would delete the folder while the first object's files are still in use.
    Certificate(const Certificate&) = delete;
    Certificate& operator=(const Certificate&) = delete;
};

// The function-local static is built on the first call and destroyed at process exit, so tests
// that run in one process share a single key generation.
const Certificate& TestCertificate() {
    static const Certificate c;
    return c;
}

class TextDownloadTest : public TestSupport::LocalizationFixture {
protected:
    // Googletest builds the fixture before it calls SetUp, so a missing certificate has to be
    // survived here: the early return leaves server_ null, which the destructor checks, and SetUp
    // then skips the test.
    TextDownloadTest() {
        const Certificate& c = TestCertificate();
        if (!c.ok) return;
        TextDownload::SetCertificateFile(c.cert);
        // Small limits keep the failure cases quick. They come back in the expected messages: 1.0
        // s as "1000 ms" and 64 * 1024 as "65536 bytes".
        TextDownload::limits() = {1.0, 64 * 1024};
        server_ = std::make_unique<httplib::SSLServer>(c.cert.c_str(), c.key.c_str());
        // This handler runs on the server's threads while the test runs frames, so what both sides
        // touch is either atomic or guarded by mutex_.
        server_->Get("/t/russian.json", [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            if (mode_ == Mode::NotFound) {
                res.status = 404;
                res.set_content("not here", "text/plain");
            } else if (mode_ == Mode::Garbage) {
                res.set_content("<html>captive portal</html>", "text/html");
            } else if (mode_ == Mode::Oversized) {
                // 200 * 1024 is 204800 bytes, about three times the limit of 65536.
                res.set_content(std::string(200 * 1024, 'x'), "application/json");
            } else if (mode_ == Mode::Empty) {
                res.set_content("", "application/json");
            } else if (mode_ == Mode::Silent) {
                // The handler holds the request open until release_ is set. The predicate also
                // covers a release that came before the wait began, which a bare wait would miss.
                std::unique_lock lock(mutex_);
                released_.wait(lock, [this] { return release_; });
                res.set_content(Table({{"menu/play", "ИГРАТЬ"}}), "application/json");
                // Set before the handler returns, so the response has not been sent yet when a
                // test sees it. The test must go on running frames after that.
                served_ = true;
            } else {
                res.set_content(Table({{"menu/play", "ИГРАТЬ"}}), "application/json");
            }
        });
        // The system picks a free port, so parallel test processes do not collide. Binding comes
        // before the settings are written because their location contains the port.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // A stop before the accept loop runs would be lost, so the test starts once it runs.
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Settings(R"({"available_languages": [10, 30], "localized_local_storage": [10],
                     "locale_text_format": 1,
                     "localized_text_path": {"location": "https://127.0.0.1:)" +
                 std::to_string(port_) + R"(/t/", "postfix": ""}})");
    }
    // The order matters: a handler blocked in Silent mode has to be let go first, or the server
    // could not finish its workers and join() would hang. The thread must be joined before its
    // member is destroyed, otherwise the process terminates.
    ~TextDownloadTest() override {
        if (server_) {
            {
                // Changing the flag under the lock keeps it from slipping in between the handler's
                // check of the predicate and its going to sleep, when the notification would be
                // lost.
                std::lock_guard lock(mutex_);
                release_ = true;
            }
            released_.notify_all();
            server_->stop();
            thread_.join();
        }
        // The certificate file and the limits are static state of TextDownload, so they are put
        // back for whatever test runs next in this process.
        TextDownload::SetCertificateFile("");
        TextDownload::limits() = {};
    }

    void SetUp() override {
        if (!TestCertificate().ok) GTEST_SKIP() << "openssl could not make a test certificate";
    }

    // called tells "no answer yet" apart from "answered with a failure"; both leave ok false.
    struct Answer {
        bool called = false;
        bool ok = false;
        std::shared_ptr<LocalizationText> table;
    };
    // Starts a load of Russian and runs frames until it answers (or a generous bound passes:
    // the transfer's own time limit ends it long before).
    Answer Load() {
        Answer a;
        auto load = std::make_shared<LoadableLangText>(
            PathInfo{Kelda::KeldaSettings::Get().localized_text_path.location, ""},
            TextFormat::JsonSingleRoot,
            [&a](std::shared_ptr<LocalizationText> t, bool ok, Language) {
                a.called = true;
                a.ok = ok;
                a.table = std::move(t);
            },
            Language::Russian);
        load->Start();
        // Start() may answer before it returns, as it does for a shipped language, so called is
        // checked before the first frame. 20000 rounds of at least 1 ms give at least 20 s,
        // against a transfer limit of 1 s.
        for (int i = 0; i < 20000 && !a.called; ++i) {
            engine().Step();
            if (!a.called) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT_TRUE would not compile here, because it returns without a value. The check is
        // therefore non-fatal, and the log is printed to show where the load got stuck.
        EXPECT_TRUE(a.called);
        if (!a.called)
            for (const auto& line : log().Lines()) std::cerr << line.text << "\n";
        return a;
    }
    // The location as the cache knows it: without the ".json" that the request path has. Cache
    // names are made from this form.
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/t/russian"; }
    std::vector<std::filesystem::path> CacheFiles() const {
        std::vector<std::filesystem::path> out;
        // directory_iterator throws on a folder that does not exist, and before the first cached
        // download that is a normal state, so it counts as empty.
        if (!std::filesystem::exists(cacheDir())) return out;
        for (auto& e : std::filesystem::directory_iterator(cacheDir())) out.push_back(e.path());
        return out;
    }

public:
    // Public because the parameter table below names the modes from outside the class.
    enum class Mode { Ok, NotFound, Garbage, Oversized, Empty, Silent };

protected:
    // Set by the test, read by the server's threads.
    std::atomic<Mode> mode_{Mode::Ok};
    std::atomic<int> requests_{0};
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    // Guards release_; released_ wakes the handler that waits for it.
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::atomic<bool> served_{false};
};

TEST_F(TextDownloadTest, DownloadedTableIsCachedAndTheNextLoadReadsTheCache) {
    Answer a = Load();
    ASSERT_TRUE(a.ok);
    ASSERT_NE(a.table->Find("menu/play"), nullptr);
    EXPECT_EQ(*a.table->Find("menu/play"), "ИГРАТЬ");
    ASSERT_EQ(CacheFiles().size(), 1u);
    // The file name depends on the location and the application version, so the test computes it
    // the same way instead of spelling it out.
    EXPECT_EQ(CacheFiles()[0].filename().string(),
              LoadableLangText::CacheFileName(Url(), Platform::Application::version()));
    EXPECT_EQ(requests_, 1);
    Answer again = Load();
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(requests_, 1);  // from the cache
    // A new version downloads once more under its own name.
    Platform::Application::SetVersion("1.0.1");
    EXPECT_TRUE(Load().ok);
    EXPECT_EQ(requests_, 2);
    EXPECT_EQ(CacheFiles().size(), 2u);
    Platform::Application::SetVersion("1.0.0");
}

struct FailureCase {
    const char* name;
    int mode;
    const char* logPart;
};

class TextDownloadFailures : public TextDownloadTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TextDownloadFailures, FailIsAnsweredLoggedAndNothingIsCached) {
    // The mode is set before the load starts, because the handler reads it when the request
    // arrives. No shipped Russian table is written here, so there is nothing to fall back on and
    // the failure reaches the callback.
    mode_ = static_cast<Mode>(GetParam().mode);
    Answer a = Load();
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(log().ContainsSubstring(GetParam().logPart)) << GetParam().logPart;
    EXPECT_TRUE(CacheFiles().empty());
}

// The names become part of the test names, where only letters, digits and underscores are allowed.
// The garbage case differs from the others: its transfer succeeds, and the body is turned down
// when it is parsed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextDownloadFailures,
    ::testing::Values(FailureCase{"not_found", static_cast<int>(TextDownloadTest::Mode::NotFound),
                                  "failed: the server answered 404"},
                      FailureCase{"no_answer", static_cast<int>(TextDownloadTest::Mode::Silent),
                                  "failed: no answer within 1000 ms"},
                      FailureCase{"oversized", static_cast<int>(TextDownloadTest::Mode::Oversized),
                                  "failed: the body is larger than 65536 bytes"},
                      FailureCase{"empty", static_cast<int>(TextDownloadTest::Mode::Empty),
                                  "failed: the body is empty"},
                      FailureCase{"garbage", static_cast<int>(TextDownloadTest::Mode::Garbage),
                                  "is not a text table: the text is not JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextDownloadTest, OfflineFallsBackToTheShippedTableOfTheLanguage) {
    mode_ = Mode::NotFound;
    // The text is marked so that the check can tell this table from the one the server would send.
    WriteContent("t/russian.json", Table({{"menu/play", "ИГРАТЬ (shipped)"}}));
    Answer a = Load();
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(*a.table->Find("menu/play"), "ИГРАТЬ (shipped)");
    // The fallback is not copied into the cache, so a later load is not kept from trying the
    // download.
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(TextDownloadTest, BrokenCacheEntryIsDeletedAndDownloadedAgain) {
    const std::optional<std::string> path = LoadableLangText::GetCachePath(Url());
    ASSERT_TRUE(path);
    // The torn entry lies under the exact name that the load will look up, so it is read first and
    // found not to be JSON.
    ASSERT_TRUE(Platform::Files::WriteAllTextAtomic(*path, "{ torn"));
    Answer a = Load();
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(requests_, 1);
    // The cache file holds the served body byte for byte and has replaced the torn text.
    EXPECT_EQ(*Platform::Files::ReadAllText(*path), Table({{"menu/play", "ИГРАТЬ"}}));
}

TEST_F(TextDownloadTest, ShippedLanguageNeverTouchesTheNetworkOrTheCache) {
    WriteContent("t/english.json", Table({{"menu/play", "PLAY"}}));
    bool ok = false;
    LoadableLangText load(
        PathInfo{Kelda::KeldaSettings::Get().localized_text_path.location, ""},
        TextFormat::JsonSingleRoot,
        [&](std::shared_ptr<LocalizationText>, bool r, Language) { ok = r; }, Language::English);
    // A shipped language is identified by its path in the content folder, not by the https
    // location a downloaded one gets.
    EXPECT_EQ(load.identifier(), "t/english");
    load.Start();
    EXPECT_TRUE(ok);  // at once, without a frame
    EXPECT_EQ(requests_, 0);
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(TextDownloadTest, DownloadedTableReplacesTheShownOneAndIsAnnounced) {
    WriteContent("t/english.json", Table({{"menu/play", "PLAY"}}));
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::English);
    int events = 0;
    LocalizationManager::OnLanguageLoaded() +=
        Kelda::Delegate<void(Language)>([&](Language) { ++events; });
    // The first event is raised inside this call, with the English table still shown. The second
    // comes when the Russian table replaces it, so a listener that refreshes texts hears both.
    LocalizationManager::SetLanguage(Language::Russian);
    EXPECT_EQ(events, 1);
    // Until the download arrives the English table stays in use.
    EXPECT_EQ(LocalizationManager::GetString("menu/play"), "PLAY");
    for (int i = 0; i < 20000 && LocalizationManager::loaded_text_lang() != Language::Russian;
         ++i) {
        engine().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(LocalizationManager::GetString("menu/play"), "ИГРАТЬ");
    EXPECT_EQ(events, 2);
}

TEST_F(TextDownloadTest, ALateDownloadNeverReplacesTheLanguageChosenAfterIt) {
    WriteContent("t/english.json", Table({{"menu/play", "PLAY"}}));
    mode_ = Mode::Silent;  // Russian is answered once the test lets it go
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::English);
    LocalizationManager::SetLanguage(Language::Russian);
    // English is chosen again while the Russian request is still held by the server, so the answer
    // that follows belongs to a choice no longer current.
    LocalizationManager::SetLanguage(Language::English);
    {
        std::lock_guard lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
    // The Russian answer is served, and frames run while its transfer ends and hands over.
    for (int i = 0; i < 20000 && !served_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Without this check the test could pass merely because the Russian answer was never sent.
    ASSERT_TRUE(served_);
    // 200 frames with at least 1 ms between them give the transfer 0.2 s or more to end and to
    // reach the main thread.
    for (int i = 0; i < 200; ++i) {
        engine().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
    EXPECT_EQ(LocalizationManager::GetString("menu/play"), "PLAY");
}

}  // namespace

// Cache names: the full location, hashed, so no location reaches outside the folder and two
// servers with one file name keep two files.
TEST(CacheNameTest, HashOfTheWholeLocationPlusVersion) {
    using Kelda::Localization::LoadableLangText;
    const std::string a = LoadableLangText::CacheFileName("https://a.example/t/russian", "1.0");
    const std::string b = LoadableLangText::CacheFileName("https://b.example/t/russian", "1.0");
    const std::string up =
        LoadableLangText::CacheFileName("https://a.example/../../../etc/passwd", "1.0");
    // Both locations end in the same "t/russian"; only the host differs, and that alone must
    // change the name.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, LoadableLangText::CacheFileName("https://a.example/t/russian", "1.0"));
    EXPECT_NE(a, LoadableLangText::CacheFileName("https://a.example/t/russian", "1.1"));
    // The version stays readable after the hash, as in "-1.0.t". The location with "../" goes
    // through the same checks, so none of its path parts may survive.
    for (const std::string& name : {a, b, up}) {
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
        EXPECT_TRUE(name.ends_with("-1.0.t")) << name;
    }
    // The version goes into the name as well, so a slash in it must not create a subfolder.
    EXPECT_EQ(LoadableLangText::CacheFileName("https://a", "1/../2").find('/'), std::string::npos);
}
