// AnalyticsService.cpp: event lines and their two destinations.
#include "framework/engagement/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "framework/engagement/AnalyticsCollector.h"
#include "framework/engagement/AnalyticsEventLog.h"
#include "platform/services/Clock.h"

namespace Kelda {

// Turns an event into a single line of JSON and gives that line to the log and the collector,
// skipping whichever is null. LogScreenView only puts its two fields in front and goes through
// LogEvent, which takes the time from clock_ and has EventLine build the text. The service owns
// both destinations and falls back to the platform clock when it is given none.
AnalyticsService::AnalyticsService(std::unique_ptr<AnalyticsEventLog> log,
                                   std::unique_ptr<AnalyticsCollector> collector, Clock clock)
    : log_(std::move(log)), collector_(std::move(collector)), clock_(std::move(clock)) {
    // Calling an empty std::function throws, so LogEvent relies on clock_ being filled here.
    if (!clock_) clock_ = [] { return Platform::Clock::NowMilliseconds(); };
}

// Defaulted here because the header only forward-declares the log and collector classes, and
// unique_ptr needs the complete types to delete them.
AnalyticsService::~AnalyticsService() = default;

std::string AnalyticsService::IsoTime(int64_t timeMs) {
    int64_t days = timeMs / 86'400'000;
    int64_t rest = timeMs % 86'400'000;
    // Division rounds toward zero, so times before 1970 need a step back: -1 ms gives day 0 and
    // rest -1, corrected to day -1 and 86,399,999 ms, which is 1969-12-31T23:59:59.999Z.
    if (rest < 0) {
        rest += 86'400'000;
        --days;
    }
    // Civil date from days since 1970 (Howard Hinnant's algorithm).
    days += 719468;
    // Days now count from 1 March of year 0, in eras of 400 years or 146097 days. For time 0, days
    // is 719468, which gives era 4, doe 135080, yoe 369 and doy 306.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    // Months count from March, so January and February are 10 and 11 and belong to the next
    // calendar year. With doy 306, mp is 10, the day 1, the month 1 and the year 369 + 1600 + 1 =
    // 1970.
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(rest / 3'600'000),
                  static_cast<long long>(rest / 60'000 % 60),
                  static_cast<long long>(rest / 1000 % 60), static_cast<long long>(rest % 1000));
    return buf;
}

std::string AnalyticsService::EventLine(int64_t timeMs, const std::string& name,
                                        const AnalyticsParameters& parameters) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // The ordered JSON type keeps the parameters in their given order. A repeated name keeps its
    // first position but takes the last value.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { fields[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["time"] = IsoTime(timeMs);
    line["name"] = name;
    line["fields"] = std::move(fields);
    // Text reaching here was cut on character boundaries; anything else broken is replaced
    // rather than dropping the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsService::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // Built once, so both destinations receive the same text with the same time.
    const std::string line = EventLine(clock_(), name, parameters);
    if (log_) log_->Append(line);
    if (collector_) collector_->Enqueue(line);
}

void AnalyticsService::LogScreenView(const std::string& screenClass, const std::string& screenName,
                                     const AnalyticsParameters& parameters) {
    AnalyticsParameters all{{"screen_class", screenClass}, {"screen_name", screenName}};
    all.insert(all.end(), parameters.begin(), parameters.end());
    LogEvent(kScreenViewEvent, all);
}

}  // namespace Kelda
