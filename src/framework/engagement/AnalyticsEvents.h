// AnalyticsEvents.h: the framework's event numbers, whose member names are the event names sent,
// and the field values an event may carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Kelda {

enum class AnalyticsEvents : int32_t {
    StartApplication = 0,
    CloseApplication = 1,
    LogScreen = 2,
    Promo = 3,
    VersionApplication = 4,
    Custom = 7,
    LevelComplete = 10,
    DownloadFromServer = 11,
    Notification = 12,
};

// The member's name ("LogScreen"), or its number as text for a value without a member.
std::string ToString(AnalyticsEvents event);

// A field's value: absent, a 32-bit or 64-bit integer, a float, a double or text.
using AnalyticsValue = std::variant<std::monostate, int32_t, int64_t, float, double, std::string>;

// The value as text, the way field strings and log lines write it (numbers locale-free).
std::string ToString(const AnalyticsValue& value);

// An event's named fields in the order they were given. Names are unique: setting a name that
// is already present replaces its value in place.
class AnalyticsFields {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsFields() = default;
    AnalyticsFields(std::initializer_list<Entry> entries);

    // Sets the field; answers false when the name was already present (its value is replaced).
    bool Set(std::string name, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view name) const;
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const AnalyticsFields&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Kelda
