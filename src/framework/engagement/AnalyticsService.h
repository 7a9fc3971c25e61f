// AnalyticsService.h: where forwarded events end up: the service interface the forwarder sends
// to, and the game's own service, which writes each event as one JSON line to the event log in
// the data folder and, when a collector address is set, hands it to the collector's worker.
//
// A line is {"time": "2026-12-25T00:40:00.123Z", "name": ..., "fields": {...}}; a screen view is
// the event "screen_view" with the fields "screen_class" and "screen_name" first. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Kelda {

class AnalyticsCollector;
class AnalyticsEventLog;

// One parameter as the service takes it: a 64-bit integer, a double or text.
struct AnalyticsParameter {
    std::string name;
    using Value = std::variant<int64_t, double, std::string>;
    Value value;
    bool operator==(const AnalyticsParameter&) const = default;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void LogScreenView(const std::string& screenClass, const std::string& screenName,
                               const AnalyticsParameters& parameters) = 0;
};

class AnalyticsService : public IAnalyticsService {
public:
    static constexpr const char* kScreenViewEvent = "screen_view";

    // Milliseconds since 1970 for the "time" of each line (tests fix it).
    using Clock = std::function<int64_t()>;

    AnalyticsService(std::unique_ptr<AnalyticsEventLog> log,
                     std::unique_ptr<AnalyticsCollector> collector, Clock clock = {});
    ~AnalyticsService() override;

    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void LogScreenView(const std::string& screenClass, const std::string& screenName,
                       const AnalyticsParameters& parameters) override;

    // The JSON line of one event (without the line break).
    static std::string EventLine(int64_t timeMs, const std::string& name,
                                 const AnalyticsParameters& parameters);
    static std::string IsoTime(int64_t timeMs);

    AnalyticsEventLog* log() { return log_.get(); }
    AnalyticsCollector* collector() { return collector_.get(); }

private:
    std::unique_ptr<AnalyticsEventLog> log_;
    std::unique_ptr<AnalyticsCollector> collector_;
    Clock clock_;
};

}  // namespace Kelda
