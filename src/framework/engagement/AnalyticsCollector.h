// AnalyticsCollector.h: sends event lines to the collector address in batches: HTTPS POSTs of
// newline-delimited JSON made by a worker thread, so no frame ever waits on the network.
//
// Enqueue (main thread) only puts the line in a bounded queue; when the queue is full the
// oldest line is dropped and counted. The worker first appends new lines to the outbox file in
// the data folder, then posts the oldest lines of the outbox; a line leaves the outbox only once
// the collector has answered 2xx, so events survive a collector that is down, a failed post and
// a restart of the game. A failure waits before the next try, doubling the wait up to a cap.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/engagement/HttpsRequest.h"

namespace Kelda {

class AnalyticsCollector {
public:
    static constexpr const char* kOutboxFileName = "analytics_outbox.ndjson";

    struct Options {
        std::string url;         // https://...
        std::string outboxPath;  // lines not yet accepted by the collector
        HttpsOptions https;
        size_t batchLines = 50;
        size_t maxQueuedLines = 1000;   // waiting for the worker
        size_t maxOutboxLines = 20000;  // kept on disk; the oldest go first beyond this
        std::chrono::milliseconds firstRetry{1000};
        std::chrono::milliseconds maxRetry{60000};
    };

    explicit AnalyticsCollector(Options options);
    ~AnalyticsCollector();  // stops the worker; what was not sent stays in the outbox
    AnalyticsCollector(const AnalyticsCollector&) = delete;
    AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

    void Enqueue(std::string line);

    // Counters, readable from any thread.
    uint64_t sentLines() const { return sent_.load(); }
    uint64_t failedPosts() const { return failed_.load(); }
    uint64_t droppedLines() const { return dropped_.load(); }
    // Lines in the outbox (on disk, not yet sent).
    uint64_t outboxLines() const { return outbox_.load(); }

private:
    void Run();
    bool AppendToOutbox(const std::vector<std::string>& lines);
    bool RewriteOutbox();

    Options options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    bool stop_ = false;
    std::atomic<bool> cancel_{false};   // stops a post in progress when the collector goes away
    std::vector<std::string> pending_;  // the outbox's lines (worker only)
    std::atomic<uint64_t> sent_{0}, failed_{0}, dropped_{0}, outbox_{0};
    std::thread worker_;
};

}  // namespace Kelda
