// AnalyticsForwarder.cpp: sampling, parameter conversion and the service made at start-up.
#include "framework/engagement/AnalyticsForwarder.h"

#include <exception>
#include <random>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/StaticStartup.h"
#include "framework/engagement/AnalyticsCollector.h"
#include "framework/engagement/AnalyticsEventLog.h"
#include "framework/engagement/AnalyticsManager.h"
#include "framework/engagement/HttpsRequest.h"
#include "framework/engagement/RemoteConfig.h"
#include "framework/engagement/Utf8Cut.h"
#include "platform/services/Application.h"
#include "platform/services/Files.h"
#include "platform/services/Random.h"

namespace Kelda {
namespace {

// Passes events from AnalyticsManager on to a single analytics service. Startup subscribes Log,
// builds the service unless one is already set, and draws whether screen views are reported; the
// callback given to RemoteConfig repeats that draw. Log then converts each event's fields and
// calls LogEvent, or LogScreenView for screens. Service and address live in the state behind S(),
// so SetCollectorAddress has to come before the Startup that builds the service.
struct State {
    std::unique_ptr<IAnalyticsService> service;
    std::string collectorAddress;
};

State& S() {
    static State s;
    return s;
}

// The result points into the argument's text and must not outlive it. Text of nothing but blanks
// returns early, since substr would throw for a start of npos.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

void RefreshOnRemoteUpdate() {
    AnalyticsForwarder::RefreshCollectScreenViewEvent();
}

}  // namespace

int32_t AnalyticsForwarder::screenViewReduceFactor = 10;
bool AnalyticsForwarder::collectScreenView = true;

void AnalyticsForwarder::Startup() {
    StaticStartup::Done("AnalyticsForwarder");
    KeldaDebugExtensions::Log(KeldaDebug::Analytics, "Analytics forwarder initialised");
    // Removing first keeps a repeated Startup from subscribing Log twice and sending each event
    // double.
    AnalyticsManager::OnLogEvent().Remove(&AnalyticsForwarder::Log);
    AnalyticsManager::OnLogEvent().Add(&AnalyticsForwarder::Log);
    // A service given through SetService earlier is kept, and the settings are then not read.
    if (!S().service) {
        const KeldaSettings& settings = KeldaSettings::Get();
        const std::string url =
            S().collectorAddress.empty() ? settings.analytics_collector_url : S().collectorAddress;
        S().service = MakeService(Platform::Application::persistentDataPath(), url,
                                  settings.analytics_log_max_bytes);
    }
    RefreshCollectScreenViewEvent();
    RemoteConfig::Update(&RefreshOnRemoteUpdate);
}

namespace {

Platform::RandomGenerator& Sampler() {
    static Platform::RandomGenerator sampler(std::random_device{}());
    return sampler;
}

}  // namespace

// Makes later draws repeatable. It does not redraw, so collectScreenView keeps its value until the
// next refresh.
void AnalyticsForwarder::SeedSampling(uint64_t seed) {
    Sampler().Seed(seed);
}

// Decides for all screen views until the next refresh, not view by view. A factor of 1 or less,
// zero and negatives included, collects without drawing; a factor of 10 calls Range(1, 11) and
// collects on a 1.
void AnalyticsForwarder::RefreshCollectScreenViewEvent() {
    const int64_t n = RemoteConfig::GetInt(kSamplingKey, screenViewReduceFactor, false);
    collectScreenView = n <= 1 || Sampler().Range(1, static_cast<int>(n) + 1) == 1;
}

// Narrows the field types to integer, double and text. An absent value is sent as 0 rather than
// left out.
AnalyticsParameter::Value AnalyticsForwarder::Convert(const AnalyticsValue& value) {
    struct Visitor {
        AnalyticsParameter::Value operator()(std::monostate) const { return int64_t{0}; }
        // Whole 64 bits: an id or a time in milliseconds must arrive as given.
        AnalyticsParameter::Value operator()(int32_t v) const { return int64_t{v}; }
        AnalyticsParameter::Value operator()(int64_t v) const { return v; }
        AnalyticsParameter::Value operator()(float v) const { return static_cast<double>(v); }
        AnalyticsParameter::Value operator()(double v) const { return v; }
        AnalyticsParameter::Value operator()(const std::string& v) const {
            // Trimming comes before the cut so that leading blanks do not use up the limit.
            return Utf8Cut(Trim(v), kValueLimit);
        }
    };
    return std::visit(Visitor{}, value);
}

void AnalyticsForwarder::Log(const std::string& event_name, const AnalyticsFields& fields) {
    IAnalyticsService* target = S().service.get();
    if (!target) return;
    try {
        const std::string name = Utf8Cut(event_name, AnalyticsManager::event_name_limit);
        // A LogScreen without fields also leaves here, as a plain event and ahead of the sampling
        // check.
        if (fields.empty()) return target->LogEvent(name, {});
        AnalyticsParameters parameters;
        if (name != "LogScreen") {
            for (const auto& [field, value] : fields) parameters.push_back({field, Convert(value)});
            return target->LogEvent(name, parameters);
        }
        // Sampling affects screen views alone; other events have already been sent above.
        if (!collectScreenView) return;
        std::string screen;
        for (const auto& [field, value] : fields) {
            // The default field becomes the screen name, a number being turned into text first.
            // Without that field the name stays empty.
            if (field == AnalyticsManager::default_field_name)
                screen = Utf8Cut(Trim(ToString(value)), kValueLimit);
            else
                parameters.push_back({field, Convert(value)});
        }
        target->LogScreenView(kScreenClass, screen, parameters);
    } catch (...) {
        // Failures end here, so an exception from the service does not reach whoever raised the
        // event.
        KeldaDebugExtensions::LogException(std::current_exception(), "AnalyticsForwarder");
    }
}

IAnalyticsService* AnalyticsForwarder::service() {
    return S().service.get();
}

// Destroys the service held before. With null, Log drops events until a service is set or Startup
// builds one.
void AnalyticsForwarder::SetService(std::unique_ptr<IAnalyticsService> service) {
    S().service = std::move(service);
}

void AnalyticsForwarder::SetCollectorAddress(std::string url) {
    S().collectorAddress = std::move(url);
}

// The event log is always made, the collector just for an https address. An empty address quietly
// means log only, while any other text is reported as an error.
std::unique_ptr<AnalyticsService> AnalyticsForwarder::MakeService(const std::string& folder,
                                                                  const std::string& collectorUrl,
                                                                  int64_t logMaxBytes) {
    auto log = std::make_unique<AnalyticsEventLog>(
        Platform::Files::Join(folder, AnalyticsEventLog::kFileName), logMaxBytes);
    std::unique_ptr<AnalyticsCollector> collector;
    if (HttpsRequest::IsHttpsAddress(collectorUrl)) {
        AnalyticsCollector::Options o;
        o.url = collectorUrl;
        o.outboxPath = Platform::Files::Join(folder, AnalyticsCollector::kOutboxFileName);
        collector = std::make_unique<AnalyticsCollector>(std::move(o));
    } else if (!collectorUrl.empty()) {
        KeldaDebugExtensions::Error(KeldaDebug::Analytics,
                                    "The analytics collector address must be https; events go "
                                    "to the event log only");
    }
    return std::make_unique<AnalyticsService>(std::move(log), std::move(collector));
}

// Clears the service so that the next Startup builds a new one. The Log subscription and the
// sampler's state are left as they are.
void AnalyticsForwarder::ResetForTests() {
    S().service.reset();
    S().collectorAddress.clear();
    screenViewReduceFactor = 10;
    collectScreenView = true;
}

}  // namespace Kelda
