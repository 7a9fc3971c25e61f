// TextDownload.cpp: the libcurl transfer, its worker thread and the hand-over to the main
// thread.
#include "framework/localization/TextDownload.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

#include "framework/core/NextFrameCall.h"

namespace Kelda::Localization {
namespace {

// Runs each transfer on its own detached thread and passes the result to the starter through
// NextFrameCall. Start copies the settings under the lock, so a worker never touches the shared
// configuration, and Fetch does the blocking transfer with those copies. The download object and
// the worker share only a small block holding the callback; destroying the object empties the
// callback, while the transfer itself runs on to its end and its result is dropped.
struct Config {
    std::mutex mutex;
    TextDownload::Limits limits;
    std::string certificateFile;
};

Config& Cfg() {
    static Config c;
    return c;
}

struct Body {
    std::string data;
    size_t max = 0;
    bool tooBig = false;
};

// Returning less than was offered makes libcurl abort. The limit itself is still accepted: with
// max 10 and 8 bytes held, 2 more fit, but 3 set tooBig.
size_t Write(char* ptr, size_t size, size_t count, void* user) {
    Body* body = static_cast<Body*>(user);
    const size_t n = size * count;
    if (body->data.size() + n > body->max) {
        body->tooBig = true;
        return 0;  // ends the transfer with a write error
    }
    body->data.append(ptr, n);
    return n;
}

void GlobalInit() {
    static std::once_flag once;
    // Several workers can get here at once; call_once lets one initialise libcurl while the others
    // wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct TextDownload::Shared {
    std::mutex mutex;
    Done done;  // emptied when the download object is dropped
};

TextDownload::Limits& TextDownload::limits() {
    return Cfg().limits;
}

// Affects downloads started afterwards; a running one keeps the path it copied.
void TextDownload::SetCertificateFile(std::string path) {
    std::lock_guard lock(Cfg().mutex);
    Cfg().certificateFile = std::move(path);
}

TextDownloadResult TextDownload::Fetch(const std::string& url, const Limits& limits,
                                       const std::string& certificateFile) {
    GlobalInit();
    TextDownloadResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.reason = "the transfer could not be set up";
        return result;
    }
    Body body;
    body.max = limits.maxBytes;
    char error[CURL_ERROR_SIZE] = {0};
    // Whole milliseconds for libcurl: 1.5 seconds becomes 1500. The same value limits the
    // connection phase and the entire transfer, redirects included.
    const long timeoutMs = static_cast<long>(limits.timeoutSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
    // Stops early when the server announces a size above the limit; Write catches bodies whose
    // size was not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    if (!certificateFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, certificateFile.c_str());
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    // tooBig is tested first because an abort from Write reaches here as a general write error,
    // which would hide the real reason.
    if (body.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        result.reason = "the body is larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.reason = "no answer within " + std::to_string(timeoutMs) + " ms";
    } else if (code != CURLE_OK) {
        result.reason = *error ? std::string(error) : std::string(curl_easy_strerror(code));
    } else if (result.status != 200) {
        result.reason = "the server answered " + std::to_string(result.status);
    } else {
        result.ok = true;
        result.body = std::move(body.data);
    }
    return result;
}

std::shared_ptr<TextDownload> TextDownload::Start(std::string url, Done done) {
    auto download = std::shared_ptr<TextDownload>(new TextDownload);
    download->shared_ = std::make_shared<Shared>();
    download->shared_->done = std::move(done);
    Limits limits;
    std::string certificates;
    {
        std::lock_guard lock(Cfg().mutex);
        limits = Cfg().limits;
        certificates = Cfg().certificateFile;
    }
    NextFrameCall::EnsureAgent();
    // The worker holds the shared block and not the download object, so it does not keep that
    // object alive and dropping the last pointer really cancels the callback.
    std::thread([shared = download->shared_, url = std::move(url), limits, certificates] {
        auto result = std::make_shared<TextDownloadResult>(Fetch(url, limits, certificates));
        NextFrameCall::Add([shared, result] {
            Done done;
            {
                // The callback is moved out under the lock but called after it is released: it may
                // drop the download object, whose destructor takes this same non-recursive mutex.
                std::lock_guard lock(shared->mutex);
                done = std::move(shared->done);
                shared->done = nullptr;
            }
            if (done) done(*result);
        });
    }).detach();
    return download;
}

TextDownload::~TextDownload() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    shared_->done = nullptr;
}

}  // namespace Kelda::Localization
