// RevenueLevelAnalytics.cpp: thresholds from the remote values and their one-time events.
#include "framework/ads/RevenueLevelAnalytics.h"

#include <algorithm>
#include <variant>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/engagement/AnalyticsManager.h"
#include "framework/engagement/RemoteConfig.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"

namespace Kelda::ADS {
namespace {

struct Totals {
    double revenue = 0;
    int64_t depth = 0;
};

Totals& T() {
    static Totals t;
    return t;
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
        if (const auto* i = std::get_if<int64_t>(&value))
            list.emplace_back(name, static_cast<double>(*i));
        else if (const auto* d = std::get_if<double>(&value))
            list.emplace_back(name, *d);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    config = std::move(list);
}

void RevenueLevelAnalytics::Collect(const AdMetaData& meta) {
    Totals& t = T();
    t.revenue += meta.revenue;
    t.depth += 1;
    if (!config || config->empty()) return;
    const double measure = Platform::Application::platform() == Platform::RuntimePlatform::IOS
                               ? t.revenue
                               : static_cast<double>(t.depth);
    auto it = std::find_if(config->begin(), config->end(),
                           [measure](const auto& entry) { return entry.second <= measure; });
    if (it == config->end()) return;
    const std::string key = kSentKeyPrefix + it->first;
    if (Platform::PlayerPrefs::GetInt(key, 0) == 0) {
        Platform::PlayerPrefs::SetInt(key, 1);
        AnalyticsFields fields;
        fields.Set("value", t.revenue);
        fields.Set("currency", std::string("USD"));
        AnalyticsManager::Log(it->first, fields);
        KeldaDebugExtensions::Log(KeldaDebug::ADS, "Revenue level event " + it->first);
    }
    config->erase(it);
}

void RevenueLevelAnalytics::ResetForTests() {
    config.reset();
    T() = Totals{};
}

}  // namespace Kelda::ADS
