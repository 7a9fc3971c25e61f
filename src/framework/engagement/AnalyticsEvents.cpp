// AnalyticsEvents.cpp: event names and the field list.
#include "framework/engagement/AnalyticsEvents.h"

#include <charconv>
#include <cmath>

#include "framework/core/KeldaDebugExtensions.h"

namespace Kelda {
namespace {

// Turns event numbers and field values into text and keeps an event's fields in order. ToString
// picks the overload for the type a value holds, and float and double both pass through FloatText,
// which spells out the non-finite values. Formatting in the value's own type matters: 0.1f gives
// "0.1", while widened to double it would give a long tail of digits.
template <class F>
std::string FloatText(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Shortest round-trip form, with '.' whatever the process locale says.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

// AnalyticsForwarder::Log compares names with "LogScreen", so that text has to stay the same in
// both places.
std::string ToString(AnalyticsEvents event) {
    switch (event) {
        case AnalyticsEvents::StartApplication:
            return "StartApplication";
        case AnalyticsEvents::CloseApplication:
            return "CloseApplication";
        case AnalyticsEvents::LogScreen:
            return "LogScreen";
        case AnalyticsEvents::Promo:
            return "Promo";
        case AnalyticsEvents::VersionApplication:
            return "VersionApplication";
        case AnalyticsEvents::Custom:
            return "Custom";
        case AnalyticsEvents::LevelComplete:
            return "LevelComplete";
        case AnalyticsEvents::DownloadFromServer:
            return "DownloadFromServer";
        case AnalyticsEvents::Notification:
            return "Notification";
    }
    // Reached by a number cast to the enum without a member: 5 gives "5".
    return std::to_string(static_cast<int32_t>(event));
}

std::string ToString(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return FloatText(v); }
        std::string operator()(double v) const { return FloatText(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// Going through Set applies the duplicate rule to the list as well: a=1, b=2, a=3 ends as a=3,
// b=2.
AnalyticsFields::AnalyticsFields(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Set(e.first, e.second);
}

bool AnalyticsFields::Set(std::string name, AnalyticsValue value) {
    for (Entry& e : entries_) {
        if (e.first != name) continue;
        // The last value given wins; the name keeps its first position.
        KeldaDebugExtensions::Warning(KeldaDebug::Analytics,
                                      "Duplicate field name: " + name + "; the last value is kept");
        e.second = std::move(value);
        return false;
    }
    entries_.emplace_back(std::move(name), std::move(value));
    return true;
}

// Null means the name is absent; a field set without a value still gives a pointer, to a
// monostate. The pointer may dangle once Set adds another field, because the vector can
// reallocate.
const AnalyticsValue* AnalyticsFields::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.first == name) return &e.second;
    return nullptr;
}

}  // namespace Kelda
