// HttpsRequest.cpp: the libcurl calls behind HttpsRequest.
#include "framework/engagement/HttpsRequest.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace Kelda {
namespace {

// The first request initialises libcurl for the whole process. Requests may start on several
// workers at once, and call_once makes the others wait until that first call has finished.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where Write puts the answer. It lives on Perform's stack and points into its result, so it is
// valid only during curl_easy_perform.
struct Sink {
    std::string* body;
    size_t limit;
    bool overflow = false;
};

// libcurl calls this for each piece of the body. An answer of exactly limit bytes is accepted, one
// more byte is not. The overflow flag lets Perform tell this failure from a network error, and the
// pieces already received stay in the body.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;  // stops the transfer
    }
    sink->body->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel->load() ? 1 : 0;  // non-zero aborts the transfer
}

// Get and Post both end here; a null postBody means GET. An answer outside 2xx leaves ok false but
// still fills status and body, whereas a failed transfer leaves status at 0.
HttpsResult Perform(const std::string& url, const std::string_view* postBody,
                    const std::string& contentType, const HttpsOptions& options) {
    HttpsResult result;
    if (!HttpsRequest::IsHttpsAddress(url)) {
        result.error = "not an https address";
        return result;
    }
    GlobalInit();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "the HTTP client could not start";
        return result;
    }
    CURL* c = curl.get();
    Sink sink{&result.body, options.maxBodyBytes};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // libcurl calls the progress function only when NOPROGRESS is 0, so cancelling needs all three
    // options. The flag must outlive the request.
    if (options.cancel) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, options.cancel);
    }
    if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
    // libcurl does not copy the header list, so it has to live until the transfer ends. Declared
    // after the handle, it is freed before it.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
    if (postBody) {
        headers.reset(curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str()));
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBody->data());
        // The body is a view without a closing zero, and libcurl reads it in place, so its length
        // must be given.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        result.error = sink.overflow ? "the answer is larger than " +
                                           std::to_string(options.maxBodyBytes) + " bytes"
                                     : curl_easy_strerror(code);
        return result;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    result.ok = result.status >= 200 && result.status < 300;
    if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
    return result;
}

}  // namespace

bool HttpsRequest::IsHttpsAddress(std::string_view address) {
    return address.size() > 8 && address.substr(0, 8) == "https://" &&
           address.find_first_of(" \t\r\n") == std::string_view::npos;
}

HttpsResult HttpsRequest::Get(const std::string& url, const HttpsOptions& options) {
    return Perform(url, nullptr, "", options);
}

HttpsResult HttpsRequest::Post(const std::string& url, std::string_view body,
                               const std::string& contentType, const HttpsOptions& options) {
    return Perform(url, &body, contentType, options);
}

}  // namespace Kelda
