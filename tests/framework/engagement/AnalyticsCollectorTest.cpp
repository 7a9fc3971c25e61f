// AnalyticsCollectorTest.cpp: batches posted to a loopback HTTPS collector by the worker, events
// kept in the outbox while the collector is down (and across a restart) and sent once it
// answers, and a collector whose certificate is not trusted never receiving anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/engagement/AnalyticsCollector.h"
#include "platform/services/Files.h"
#include "support/LogCapture.h"
#include "support/TestHttpsServer.h"

using namespace Kelda;
using TestSupport::TestCertificate;
using TestSupport::TestHttpsServer;
using TestSupport::WaitFor;

namespace {

// Events are queued as JSON lines, written to an outbox file and posted in batches by a worker,
// while a local HTTPS server stores the bodies it receives. Since the server's handler and the
// worker run on other threads, the fixture guards what was received with a mutex, and the tests
// wait on the collector's counters before they compare. Short retry times keep the runs with a
// dead server quick. The outbox path stays the same within a test, which lets a second collector
// take over what the first one left.
class AnalyticsCollectorTest : public ::testing::Test {
protected:
    AnalyticsCollectorTest() {
        // The process id and the test name keep runs that happen at the same time out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("ww-collector-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an aborted run may have left, as old outbox lines would be counted and
        // sent.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~AnalyticsCollectorTest() override { std::filesystem::remove_all(folder_); }

    TestHttpsServer::Setup Collect() {
        return [this](httplib::SSLServer& s) {
            s.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
                // The handler runs on a server thread while the test thread may be reading.
                std::lock_guard lock(mutex_);
                bodies_.push_back(req.body);
                types_.push_back(req.get_header_value("Content-Type"));
                res.status = 204;
            });
        };
    }
    AnalyticsCollector::Options Options(const std::string& url, bool trusted = true) {
        AnalyticsCollector::Options o;
        o.url = url;
        o.outboxPath = Outbox();
        // Without this file the client has no reason to accept the test certificate, so the
        // connection fails before a request is sent.
        if (trusted) o.https.caFile = cert_.cert();
        o.https.timeoutMs = 5000;
        o.batchLines = 3;
        // Retry waits stay between 10 and 80 ms, so several failed posts fit into one wait.
        o.firstRetry = std::chrono::milliseconds(10);
        o.maxRetry = std::chrono::milliseconds(80);
        return o;
    }
    std::string Outbox() const { return (folder_ / "outbox.ndjson").string(); }
    // Returns a copy, so the caller can walk it without holding the lock.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    // Joins the bodies in order of arrival, which makes the comparison independent of how the
    // lines were split into batches.
    std::string Received() {
        std::string all;
        for (const std::string& b : Bodies()) all += b;
        return all;
    }
    static std::string Line(int i) { return "{\"name\":\"e" + std::to_string(i) + "\"}"; }
    // The end is exclusive: `Lines(0, 3)` gives e0, e1 and e2, with a newline after each as in the
    // posted body.
    static std::string Lines(int from, int to) {
        std::string s;
        for (int i = from; i < to; ++i) s += Line(i) + "\n";
        return s;
    }

    TestSupport::LogCapture log_;
    TestCertificate cert_;
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::vector<std::string> bodies_, types_;
};

TEST_F(AnalyticsCollectorTest, EventsArriveInBatchesOverHttps) {
    ASSERT_TRUE(cert_.ok());
    TestHttpsServer server(cert_, Collect());
    ASSERT_TRUE(server.ok());
    AnalyticsCollector collector(Options(server.Url("/collect")));
    for (int i = 0; i < 7; ++i) collector.Enqueue(Line(i));
    // `Enqueue` does not wait for the post, so the counter shows when all seven have been
    // accepted.
    ASSERT_TRUE(WaitFor([&] { return collector.sentLines() == 7; }));
    // Seven lines at three per batch need at least three posts, for example 3 + 3 + 1.
    EXPECT_EQ(Received(), Lines(0, 7));
    for (const std::string& body : Bodies())
        EXPECT_LE(std::count(body.begin(), body.end(), '\n'), 3) << body;
    // Taken after the last use of `Bodies()`, which locks the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    for (const std::string& type : types_) EXPECT_EQ(type, "application/x-ndjson");
    EXPECT_EQ(collector.outboxLines(), 0u);
    // The file must exist and be empty; a missing one would read as "?".
    EXPECT_EQ(Platform::Files::ReadAllText(Outbox()).value_or("?"), "");
}

TEST_F(AnalyticsCollectorTest, EventsWaitOnDiskWhileTheCollectorIsDownAndAreSentWhenItReturns) {
    ASSERT_TRUE(cert_.ok());
    int port = 0;
    {
        TestHttpsServer probe(cert_, Collect());  // a free port, then nothing listens there
        ASSERT_TRUE(probe.ok());
        port = probe.port();
    }
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/collect";
    {
        AnalyticsCollector first(Options(url));
        for (int i = 0; i < 3; ++i) first.Enqueue(Line(i));
        // Two failures show that the post was retried, and the line count that all three events
        // had reached the outbox by then.
        ASSERT_TRUE(WaitFor([&] { return first.failedPosts() >= 2 && first.outboxLines() == 3; }));
    }  // the game stops: the events stay in the outbox
    EXPECT_EQ(Platform::Files::ReadAllText(Outbox()).value_or(""), Lines(0, 3));

    AnalyticsCollector second(Options(url));
    for (int i = 3; i < 5; ++i) second.Enqueue(Line(i));
    // Three lines come from the file and two are new, so five are waiting.
    ASSERT_TRUE(WaitFor([&] { return second.failedPosts() >= 1 && second.outboxLines() == 5; }));
    EXPECT_EQ(second.sentLines(), 0u);

    // Opened on the port that the collector has been trying, so its next retry succeeds without a
    // new event.
    TestHttpsServer server(cert_, Collect(), port);
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(WaitFor([&] { return second.sentLines() == 5; }));
    // The events of the earlier run come first, and none is lost or sent twice.
    EXPECT_EQ(Received(), Lines(0, 5));
    EXPECT_EQ(second.outboxLines(), 0u);
}

TEST_F(AnalyticsCollectorTest, ACollectorWithAnUntrustedCertificateReceivesNothing) {
    ASSERT_TRUE(cert_.ok());
    TestHttpsServer server(cert_, Collect());
    ASSERT_TRUE(server.ok());
    AnalyticsCollector collector(Options(server.Url("/collect"), /*trusted=*/false));
    collector.Enqueue(Line(0));
    ASSERT_TRUE(WaitFor([&] { return collector.failedPosts() >= 1; }));
    EXPECT_TRUE(Bodies().empty());
    // A refused connection counts as a failed post, so the event is kept for another try.
    EXPECT_EQ(collector.outboxLines(), 1u);
}

}  // namespace
