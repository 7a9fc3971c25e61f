// HttpsRequest.h: blocking HTTPS GET and POST through libcurl, for the framework's worker
// threads (remote config, the analytics collector); never called on the main thread.
//
// Only https:// addresses are accepted, the peer's certificate and host name are always
// verified (against the system's authorities, or the file named by caFile), and redirects are
// not followed. Safe from any thread.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace Kelda {

struct HttpsResult {
    bool ok = false;    // a 2xx answer arrived
    long status = 0;    // the HTTP status, 0 when no answer arrived
    std::string body;   // the answer's body
    std::string error;  // why it failed, for the log
};

struct HttpsOptions {
    std::string caFile;             // "" = the system's certificate authorities
    long timeoutMs = 10000;         // the whole request, connection included
    size_t maxBodyBytes = 1 << 20;  // a longer answer is a failure
    // When set and true, a request in progress stops at once (an owner shutting down).
    const std::atomic<bool>* cancel = nullptr;
};

class HttpsRequest {
public:
    static bool IsHttpsAddress(std::string_view address);
    static HttpsResult Get(const std::string& url, const HttpsOptions& options);
    static HttpsResult Post(const std::string& url, std::string_view body,
                            const std::string& contentType, const HttpsOptions& options);
};

}  // namespace Kelda
