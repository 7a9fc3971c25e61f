// RevenueLevelAnalytics.cpp: thresholds from the remote values and their one-time events.
#include "framework/ads/RevenueLevelAnalytics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <variant>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/engagement/AnalyticsManager.h"
#include "framework/engagement/RemoteConfig.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"

namespace Kelda::ADS {
namespace {

// The count of impressions and their summed revenue since the game was installed: a threshold
// is passed once per device, over as many runs as it takes.
constexpr const char* kImpressionsKey = "keldaAdsImpressions";
constexpr const char* kRevenueKey = "keldaAdsRevenue";

// A negative stored count reads as 0, so the depth Collect works with is at least 1.
int64_t StoredImpressions() {
    const int n = Platform::PlayerPrefs::GetInt(kImpressionsKey, 0);
    return n > 0 ? n : 0;
}

// The whole text must be one finite number of 0 or more. "12.5" gives 12.5, while "12,5" stops
// parsing at the comma and restarts the total from 0.
double StoredRevenue() {
    const std::string text = Platform::PlayerPrefs::GetString(kRevenueKey, "");
    if (text.empty()) return 0;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a numeric prefix and also accepts "inf" and "nan", so the end
    // position and finiteness are checked as well as the error code.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0) {
        KeldaDebugExtensions::Warning(KeldaDebug::ADS, "The stored ad revenue \"" + text +
                                                           "\" is not a number; counting from 0");
        // With the bad text gone, the next read finds an empty string and does not warn again.
        Platform::PlayerPrefs::DeleteKey(kRevenueKey);
        return 0;
    }
    return value;
}

// Written in the shortest form that reads back as the same number, whatever the locale.
void StoreRevenue(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // On failure the total stored earlier stays as it was.
    if (ec != std::errc()) return;
    Platform::PlayerPrefs::SetString(kRevenueKey, std::string(buffer, end));
}

}  // namespace

std::optional<std::vector<std::pair<std::string, double>>> RevenueLevelAnalytics::config;

std::string RevenueLevelAnalytics::GetRevenueLevelKey() {
    return Platform::Application::platform() == Platform::RuntimePlatform::IOS ? "Revenue"
                                                                               : "Depth";
}

void RevenueLevelAnalytics::Init() {
    RemoteConfig::Update(&RevenueLevelAnalytics::OnRemoteConfigUpdated);
}

void RevenueLevelAnalytics::OnRemoteConfigUpdated() {
    const std::string key = "KeldaAds" + GetRevenueLevelKey() + "Level";
    RemoteDictionary values;
    try {
        values = RemoteConfig::GetDictionary(key, {}, true);
    } catch (const KeyNotFoundError&) {
        return;  // no thresholds configured: nothing changes
    }
    std::vector<std::pair<std::string, double>> list;
    for (const auto& [name, value] : values) {
        // Integers and doubles are both taken as thresholds; an entry holding another type is left
        // out of the list.
        if (const auto* i = std::get_if<int64_t>(&value))
            list.emplace_back(name, static_cast<double>(*i));
        else if (const auto* d = std::get_if<double>(&value))
            list.emplace_back(name, *d);
    }
    // Descending order makes the search in Collect stop at the largest threshold already passed.
    // The stable sort keeps equal thresholds in the dictionary's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // The whole list is replaced, so a further update brings back entries that Collect had erased;
    // their sent marks still keep the events from repeating.
    config = std::move(list);
}

// Both totals are updated before the thresholds are looked at, so impressions made before the
// remote values arrive still count. One call handles at most one threshold: with 10, 5 and 1
// configured and a depth of 7, this call takes 5, and the next, at depth 8, takes 1.
void RevenueLevelAnalytics::Collect(const AdMetaData& meta) {
    const int64_t depth = StoredImpressions() + 1;
    // The count is stored as an int, so it is held at INT32_MAX instead of overflowing.
    Platform::PlayerPrefs::SetInt(kImpressionsKey,
                                  static_cast<int>(std::min<int64_t>(depth, INT32_MAX)));
    double revenue = StoredRevenue();
    // An impression with zero, negative or non-finite revenue raises the count but leaves the
    // total alone; adding a NaN would spoil the sum for good.
    if (std::isfinite(meta.revenue) && meta.revenue > 0) {
        revenue += meta.revenue;
        StoreRevenue(revenue);
    }
    if (!config || config->empty()) return;
    const double measure = Platform::Application::platform() == Platform::RuntimePlatform::IOS
                               ? revenue
                               : static_cast<double>(depth);
    auto it = std::find_if(config->begin(), config->end(),
                           [measure](const auto& entry) { return entry.second <= measure; });
    if (it == config->end()) return;
    const std::string key = kSentKeyPrefix + it->first;
    // A mark left by an earlier run suppresses the event, yet the entry is still erased below, so
    // later calls can reach the smaller thresholds.
    if (Platform::PlayerPrefs::GetInt(key, 0) == 0) {
        Platform::PlayerPrefs::SetInt(key, 1);
        AnalyticsFields fields;
        // This is the lifetime revenue on both platforms, even where the threshold was compared
        // with the impression count.
        fields.Set("value", revenue);
        fields.Set("currency", std::string("USD"));
        AnalyticsManager::Log(it->first, fields);
        KeldaDebugExtensions::Log(KeldaDebug::ADS, "Revenue level event " + it->first);
    }
    // Erasing invalidates the iterator, so this has to come after the last use of the entry.
    config->erase(it);
}

void RevenueLevelAnalytics::ResetForTests() {
    config.reset();
}

}  // namespace Kelda::ADS
