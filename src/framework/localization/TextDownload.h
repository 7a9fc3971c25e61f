// TextDownload.h: one https GET of a text table on a worker thread, with a time limit and a size
// cap, whose answer reaches the main thread through the next-frame queue.
//
// Only https addresses are fetched, redirects included, with the peer's certificate and host
// name checked. The transfer gives up after `timeoutSeconds` in all (connecting included) and
// as soon as the body passes `maxBytes`. The answer is one of: the body (status 200), or a
// failure with a reason fit for a log line. The object may be dropped before it answers: the
// thread then finishes its transfer on its own time and the answer goes nowhere.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Kelda::Localization {

struct TextDownloadResult {
    bool ok = false;
    long status = 0;     // the HTTP status, 0 when no answer came
    std::string body;    // the whole body when ok
    std::string reason;  // why it failed
};

class TextDownload {
public:
    using Done = std::function<void(const TextDownloadResult&)>;

    struct Limits {
        double timeoutSeconds = 5.0;
        size_t maxBytes = 2 * 1024 * 1024;
    };
    // The limits of later downloads (tests shorten the wait).
    static Limits& limits();
    // A file of trusted certificates used in place of the system's (tests with their own).
    static void SetCertificateFile(std::string path);

    // Starts the transfer; `done` runs on the main thread at a frame after it ends.
    static std::shared_ptr<TextDownload> Start(std::string url, Done done);
    ~TextDownload();

    // Runs one transfer on the calling thread (the worker's body).
    static TextDownloadResult Fetch(const std::string& url, const Limits& limits,
                                    const std::string& certificateFile);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace Kelda::Localization
