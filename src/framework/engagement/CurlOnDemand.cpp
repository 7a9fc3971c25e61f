// CurlOnDemand.cpp: libcurl opened at the framework's first HTTPS call instead of with the
// program. libcurl and the libraries it brings (two TLS stacks, Kerberos, LDAP, SSH, ...) take
// over 5 MB of memory once mapped, and most runs send nothing: no collector, no remote values,
// no text download. These definitions stand in for the libcurl functions the framework calls
// (HttpsRequest, TextDownload); the first of them opens libcurl.so.4, and each goes on to the
// library's own function. Without the library every call fails the way libcurl reports a
// failure (no handle, CURLE_FAILED_INIT), which the callers already turn into a logged error.
//
// The program does not link libcurl, so nothing else binds to these names.
#define CURL_DISABLE_TYPECHECK  // the checking macros would rename the definitions below
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <string>

#include "platform/services/Debug.h"

namespace {

struct Curl {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    bool open = false;
};

template <class F>
bool Find(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

// The library, opened once (thread-safe: requests run on workers); never closed, as libcurl's
// global state lives until the program ends.
const Curl& Library() {
    static const Curl curl = [] {
        Curl c;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            Platform::Debug::LogError(std::string("HTTPS: libcurl cannot be opened (") +
                                      (why ? why : "unknown reason") +
                                      "); Debian package libcurl4");
            return c;
        }
        c.open = Find(library, "curl_global_init", c.globalInit) &&
                 Find(library, "curl_easy_init", c.easyInit) &&
                 Find(library, "curl_easy_cleanup", c.easyCleanup) &&
                 Find(library, "curl_easy_setopt", c.easySetopt) &&
                 Find(library, "curl_easy_perform", c.easyPerform) &&
                 Find(library, "curl_easy_getinfo", c.easyGetinfo) &&
                 Find(library, "curl_easy_strerror", c.easyStrerror) &&
                 Find(library, "curl_slist_append", c.slistAppend) &&
                 Find(library, "curl_slist_free_all", c.slistFreeAll);
        if (!c.open)
            Platform::Debug::LogError("HTTPS: libcurl.so.4 lacks a function it should have");
        return c;
    }();
    return curl;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    const Curl& c = Library();
    return c.open ? c.globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void) {
    const Curl& c = Library();
    return c.open ? c.easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
    const Curl& c = Library();
    if (c.open) c.easyCleanup(handle);
}

// The one value after the option is a long, a pointer, a function or a curl_off_t, as the
// option's number range says; it is passed on as the same type.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    const Curl& c = Library();
    if (!c.open) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = c.easySetopt(handle, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = c.easySetopt(handle, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        using Function = void (*)();
        result = c.easySetopt(handle, option, va_arg(args, Function));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = c.easySetopt(handle, option, va_arg(args, curl_off_t));
    } else {
        result = c.easySetopt(handle, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* handle) {
    const Curl& c = Library();
    return c.open ? c.easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every piece of information is written through the one pointer after it.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    const Curl& c = Library();
    if (!c.open) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* into = va_arg(args, void*);
    va_end(args);
    return c.easyGetinfo(handle, info, into);
}

const char* curl_easy_strerror(CURLcode code) {
    const Curl& c = Library();
    return c.open ? c.easyStrerror(code) : "libcurl is not available";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const Curl& c = Library();
    return c.open ? c.slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    const Curl& c = Library();
    if (c.open) c.slistFreeAll(list);
}

}  // extern "C"
