// AnalyticsCollector.cpp: the worker's outbox and posting loop.
#include "framework/engagement/AnalyticsCollector.h"

#include <algorithm>
#include <cstdio>

#include "framework/core/KeldaDebugExtensions.h"
#include "platform/services/Files.h"

namespace Kelda {
namespace {

// Carries event lines from the game to the collector by way of a file on disk. Enqueue and the
// destructor touch queue_ and stop_ under mutex_; the worker in Run drains the queue, appends the
// lines to the outbox and posts from the front of pending_, its memory copy of that file. Disk and
// network work happen with the mutex released, so a caller waits at most for a short queue
// operation. Because the file is trimmed after the answer, a line can be sent twice but is not
// dropped by a failed post.
constexpr KeldaDebug kChannel = KeldaDebug::Analytics;

// Skips empty lines and accepts a last line without a break: "a\n\nb" gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return lines;
}

}  // namespace

AnalyticsCollector::AnalyticsCollector(Options options) : options_(std::move(options)) {
    // Must be set before the thread starts, since Run reads options_ without the lock. The pointer
    // and the captured this also tie the worker to this object's address.
    options_.https.cancel = &cancel_;
    worker_ = std::thread([this] { Run(); });
}

AnalyticsCollector::~AnalyticsCollector() {
    {
        // Changing stop_ under the lock keeps the worker from missing it between testing its wait
        // condition and falling asleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cancel_ = true;
    wake_.notify_all();
    worker_.join();
}

void AnalyticsCollector::Enqueue(std::string line) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= options_.maxQueuedLines) {
            queue_.pop_front();
            ++dropped_;
        }
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

bool AnalyticsCollector::AppendToOutbox(const std::vector<std::string>& lines) {
    std::FILE* f = std::fopen(options_.outboxPath.c_str(), "ab");
    if (!f) return false;
    bool ok = true;
    for (const std::string& l : lines)
        ok = ok && std::fwrite(l.data(), 1, l.size(), f) == l.size() && std::fputc('\n', f) != EOF;
    // The flush comes first in the expression so that it runs even when an earlier write has
    // failed.
    ok = std::fflush(f) == 0 && ok;
    std::fclose(f);
    return ok;
}

bool AnalyticsCollector::RewriteOutbox() {
    std::string text;
    for (const std::string& l : pending_) {
        text += l;
        text += '\n';
    }
    return Platform::Files::WriteAllTextAtomic(options_.outboxPath, text);
}

void AnalyticsCollector::Run() {
    // Lines left by the previous run go ahead of new ones. pending_ needs no lock, as it belongs
    // to the worker.
    if (auto text = Platform::Files::ReadAllText(options_.outboxPath)) pending_ = SplitLines(*text);
    outbox_ = pending_.size();
    auto retry = options_.firstRetry;
    bool reportedDown = false;
    std::unique_lock lock(mutex_);
    while (true) {
        // With a backlog there is no wait here: after a good post the loop goes straight on to the
        // next batch.
        if (pending_.empty()) wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // Taken lines go to disk first, so stopping or failing never loses them.
        std::vector<std::string> taken(std::make_move_iterator(queue_.begin()),
                                       std::make_move_iterator(queue_.end()));
        queue_.clear();
        const bool stopping = stop_;
        lock.unlock();
        if (!taken.empty()) {
            if (!AppendToOutbox(taken))
                KeldaDebugExtensions::Warning(
                    kChannel, "The analytics outbox " + options_.outboxPath + " cannot be written");
            pending_.insert(pending_.end(), std::make_move_iterator(taken.begin()),
                            std::make_move_iterator(taken.end()));
            // The append above has already put every taken line in the file, so dropping the
            // oldest needs a full rewrite. With a cap of 20000, 19990 kept lines and 30 new ones,
            // over is 20.
            if (pending_.size() > options_.maxOutboxLines) {
                const size_t over = pending_.size() - options_.maxOutboxLines;
                pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(over));
                dropped_ += over;
                RewriteOutbox();
            }
            outbox_ = pending_.size();
        }
        // Leaves after the last queued lines were handed to the outbox, but before another post
        // could delay the destructor's join.
        if (stopping) return;

        const size_t n = std::min(pending_.size(), options_.batchLines);
        std::string body;
        for (size_t i = 0; i < n; ++i) {
            body += pending_[i];
            body += '\n';
        }
        HttpsResult r =
            HttpsRequest::Post(options_.url, body, "application/x-ndjson", options_.https);
        if (r.ok) {
            // The first n lines are still the ones posted, because nothing but this thread changes
            // pending_.
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(n));
            if (!RewriteOutbox())
                KeldaDebugExtensions::Warning(kChannel,
                                              "The analytics outbox could not be "
                                              "trimmed; sent events may be sent again");
            outbox_ = pending_.size();
            sent_ += n;
            retry = options_.firstRetry;
            if (reportedDown)
                KeldaDebugExtensions::Log(kChannel, "The analytics collector answers again");
            reportedDown = false;
            lock.lock();
            continue;
        }
        ++failed_;
        if (!reportedDown)
            KeldaDebugExtensions::Warning(kChannel, "Posting analytics events failed (" + r.error +
                                                        "); " + std::to_string(pending_.size()) +
                                                        " kept to send later");
        reportedDown = true;
        // If the destructor cut the post off, stop_ is already true, so the wait ends at once and
        // one more pass stores what is queued.
        lock.lock();
        // New events do not cut the wait short; only stopping does.
        wake_.wait_for(lock, retry, [this] { return stop_; });
        // With the defaults the waits run 1, 2, 4, 8, 16, 32 and then 60 seconds, until a success
        // resets them.
        retry = std::min(retry * 2, options_.maxRetry);
    }
}

}  // namespace Kelda
