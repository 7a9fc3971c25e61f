// ConfigService.cpp: the worker's fetch, the cache and the value conversions.
#include "framework/engagement/ConfigService.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/NextFrameCall.h"
#include "platform/services/Application.h"
#include "platform/services/Files.h"

namespace Kelda {
namespace {

using nlohmann::json;

// Loads a JSON object of values on a worker thread and answers typed lookups from it. The
// constructor starts the worker, which reads the cache, fetches the address and picks the fetched
// values, else the cached ones, else an empty object. The result reaches the shared Main state
// only through a NextFrameCall, which is why the lookups take no lock. Until that call runs the
// values are empty and a lookup throws KeyNotFoundError. The destructor cancels the fetch and
// joins the worker.
constexpr KeldaDebug kChannel = KeldaDebug::Game;

// The false argument turns a syntax error into a discarded value instead of an exception, which
// would end the program if it escaped the worker thread.
std::optional<json> ParseObject(std::string_view text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

// Numbers written as text are read without the locale ("2.5" is 2.5 everywhere).
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    // The whole text has to be used up, so "12px" and "12 " are refused rather than read as 12.
    return ec == std::errc() && end == last;
}

RemoteValue ToRemote(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // Tested before the signed case because is_number_integer is true for unsigned numbers as
    // well. A value above the int64_t maximum becomes a double, which may round it.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return static_cast<int64_t>(u);
        return static_cast<double>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) return v.get<double>();
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return std::monostate{};
    // Arrays and nested objects are what is left here; they are passed on as their JSON text.
    return v.dump();
}

}  // namespace

struct ConfigService::Main {
    json values = json::object();
    std::string source = "none";
    // Set when the attempt is over, whether or not the fetch succeeded; source tells the outcomes
    // apart.
    bool done = false;
    SafeEvent<void()> onUpdated;
};

ConfigService::ConfigService(Options options)
    : main_(std::make_shared<Main>()), cancel_(std::make_shared<std::atomic<bool>>(false)) {
    // A raw pointer is enough because the destructor joins the worker before cancel_ is released.
    // It must be set before options is moved into the thread.
    options.https.cancel = cancel_.get();
    if (options.cachePath.empty())
        options.cachePath = Platform::Files::Join(Platform::Application::persistentDataPath(),
                                                  "remote_config.json");
    // Weak, so that a completion still waiting in the queue does not keep the state of a destroyed
    // service alive.
    std::weak_ptr<Main> target = main_;
    worker_ = std::thread([options = std::move(options), target] {
        std::optional<json> cached;
        if (auto text = Platform::Files::ReadAllText(options.cachePath); text && !text->empty()) {
            cached = ParseObject(*text);
            if (!cached)
                KeldaDebugExtensions::Warning(kChannel, "Remote config: the cached copy " +
                                                            options.cachePath +
                                                            " is not a JSON object; ignored");
        }
        std::string text, failure;
        if (HttpsRequest::IsHttpsAddress(options.address)) {
            HttpsResult r = HttpsRequest::Get(options.address, options.https);
            if (r.ok)
                text = std::move(r.body);
            else
                failure = r.error;
        } else if (options.address.starts_with("http:")) {
            // Refused explicitly, since the last branch would take the address for a file path.
            failure = "only https addresses are fetched";
        } else {
            std::string path = options.address;
            if (path.starts_with("file://")) path = path.substr(7);
            if (auto file = Platform::Files::ReadAllText(path))
                text = std::move(*file);
            else
                failure = "the file could not be read";
        }
        // Stopped while it waited: the service and the program are going away, and nothing is
        // left to tell.
        if (options.https.cancel && options.https.cancel->load()) return;
        std::optional<json> fetched;
        // An empty failure means the read succeeded. An empty body passes this test but fails to
        // parse, so it is reported as not being a JSON object.
        if (failure.empty()) {
            fetched = ParseObject(text);
            if (!fetched) failure = "the answer is not a JSON object";
        }
        if (fetched) {
            // Failing to write the cache only costs the next run its copy; the fetched values are
            // still used in this one.
            if (!Platform::Files::WriteAllTextAtomic(options.cachePath, fetched->dump()))
                KeldaDebugExtensions::Warning(kChannel,
                                              "Remote config: the copy could not be "
                                              "kept in " +
                                                  options.cachePath);
        } else {
            KeldaDebugExtensions::Warning(
                kChannel, "Remote config: fetching " + options.address + " failed (" + failure +
                              "); " + (cached ? "the cached values" : "the defaults") +
                              " stay in use");
        }
        std::string source = fetched ? "remote" : cached ? "cache" : "none";
        json values = fetched ? std::move(*fetched) : cached ? std::move(*cached) : json::object();
        // Completion belongs to the main thread: values, the done flag and the callbacks.
        NextFrameCall::Add([target, values = std::move(values), source = std::move(source)] {
            std::shared_ptr<Main> m = target.lock();
            // The service was destroyed after the worker had queued this call.
            if (!m) return;
            m->values = values;
            m->source = source;
            m->done = true;
            // Raised last, so that an action which looks up values or asks isDone sees the
            // finished state.
            m->onUpdated.InvokeAndClear();
        });
    });
}

ConfigService::~ConfigService() {
    // The flag has to be set before the join, or the destructor would wait for a fetch nobody has
    // cancelled. The join itself is required: destroying a joinable std::thread terminates the
    // program.
    cancel_->store(true);
    if (worker_.joinable()) worker_.join();
}

// An action added after completion is dropped, not run, so a caller that may be late has to check
// isDone itself.
void ConfigService::AddOnUpdated(Action action) {
    // Once done, nothing will raise the event again.
    if (main_->done) return;
    main_->onUpdated.Add(std::move(action));
}

void ConfigService::RemoveOnUpdated(const Action& action) {
    main_->onUpdated.Remove(action);
}

bool ConfigService::isDone() const {
    return main_->done;
}

std::string ConfigService::source() const {
    return main_->source;
}

// The reference points into main_->values, which the completion replaces, so it is for use within
// the current call and not for keeping.
const json& ConfigService::Value(const std::string& key) const {
    auto it = main_->values.find(key);
    if (it == main_->values.end()) throw KeyNotFoundError(key);
    return *it;
}

std::string ConfigService::GetString(const std::string& key) {
    const json& v = Value(key);
    // Other types come back as JSON text: 5 gives "5" and null gives "null".
    return v.is_string() ? v.get<std::string>() : v.dump();
}

int64_t ConfigService::GetInt(const std::string& key) {
    const json& v = Value(key);
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 is accepted as 3, while 3.5 falls through to the exception. The bound lies just
        // under 2^63, about 9.223e18, beyond which the cast would be undefined.
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return static_cast<int64_t>(d);
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    int64_t n = 0;
    if (v.is_string() && ParseNumber(v.get_ref<const std::string&>(), n)) return n;
    throw std::invalid_argument("The remote value \"" + key + "\" is not a whole number");
}

bool ConfigService::GetBool(const std::string& key) {
    const json& v = Value(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Text must match exactly: "True" or "yes" ends in the exception, whereas a JSON number
        // counts as true whenever it is not zero.
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    throw std::invalid_argument("The remote value \"" + key + "\" is not true or false");
}

// Unlike GetInt, this does not accept a JSON boolean; it throws for true and false.
double ConfigService::GetDouble(const std::string& key) {
    const json& v = Value(key);
    if (v.is_number()) return v.get<double>();
    double d = 0;
    if (v.is_string() && ParseNumber(v.get_ref<const std::string&>(), d)) return d;
    throw std::invalid_argument("The remote value \"" + key + "\" is not a number");
}

RemoteDictionary ConfigService::GetDictionary(const std::string& key) {
    const json& v = Value(key);
    // Declared outside the branch because object may point into it until the loop below has
    // finished.
    std::optional<json> parsed;
    const json* object = &v;
    // The value may be a nested object or a string that itself holds one, such as "{\"a\":1}";
    // both give the same dictionary.
    if (v.is_string()) {
        parsed = ParseObject(v.get_ref<const std::string&>());
        object = parsed ? &*parsed : nullptr;
    }
    if (!object || !object->is_object())
        throw std::invalid_argument("The remote value \"" + key + "\" is not a JSON object");
    RemoteDictionary out;
    // Only the top level is spread out: for {"a":{"b":1}} the entry a holds the text {"b":1}.
    for (auto it = object->begin(); it != object->end(); ++it) out[it.key()] = ToRemote(*it);
    return out;
}

}  // namespace Kelda
