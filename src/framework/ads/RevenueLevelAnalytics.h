// RevenueLevelAnalytics.h: one-time analytics events when the player's ad impressions (on iOS,
// the ad revenue) pass thresholds set in the remote configuration under "KeldaAdsDepthLevel"
// ("KeldaAdsRevenueLevel" on iOS): a dictionary from event name to a number. Each event is
// sent at most once per installation (the preference "keldaAdsAnalytic" + name marks it) and
// each threshold is considered at most once per run. The impressions are counted, and their
// revenue summed, since installation: kept in the preference store ("keldaAdsImpressions",
// "keldaAdsRevenue"), so thresholds are passed across runs as well as within one.
//
// Connection: the ads manager calls Init once it has created the ad manager, and Collect for
// every banner impression and every interstitial or rewarded opening. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ads/AdTypes.h"

namespace Kelda::ADS {

class RevenueLevelAnalytics {
public:
    static constexpr const char* kSentKeyPrefix = "keldaAdsAnalytic";

    // (event name, threshold), largest threshold first; empty until the remote values are read.
    static std::optional<std::vector<std::pair<std::string, double>>> config;

    static void Init();
    static void OnRemoteConfigUpdated();
    // One impression: its revenue joins the lifetime total and the lifetime count rises by one.
    static void Collect(const AdMetaData& meta);
    // "Revenue" on iOS, "Depth" elsewhere.
    static std::string GetRevenueLevelKey();

    // Forgets the thresholds read in this run (the stored counts stay, as across a restart).
    static void ResetForTests();
};

}  // namespace Kelda::ADS
