// HouseAdsSettings.h: the settings of the local house-ads service: how long a load takes, how
// often a load fills, which faults to inject, the countdowns of the full-screen ads, the
// interstitial interval and the random seed. Read from content/HouseAds.json and overridden
// from the command line (`--ads KEY=VALUE`), so tests and bots drive every path.
//
// A missing file keeps the defaults; a file that cannot be read or a field of the wrong kind is
// logged on the ADS channel and the default is kept for that field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ads/AdTypes.h"

namespace Kelda::ADS {

struct HouseAdsSettings {
    float load_latency = 2.0f;            // seconds of real time a load takes
    float fill_rate = 1.0f;               // share of loads that fill, 0 to 1
    uint64_t seed = 1;                    // seeds the fill draws
    bool fault_no_fill = false;           // every load fails
    bool fault_show_failure = false;      // every show fails
    bool fault_early_close = false;       // the ad closes itself at once, as a user who leaves
    float interstitial_countdown = 3.0f;  // seconds before an interstitial can be closed
    float rewarded_countdown = 5.0f;      // seconds to watch for the reward
    float interstitial_interval = 0.0f;   // seconds from one interstitial to the next
    bool consent_required = true;         // the consent dialog opens until answered
    bool debug_mode = false;              // the ADS log channel on
    AdTypeFlags formats = AdTypeFlags::Small | AdTypeFlags::Interstitial | AdTypeFlags::Rewarded;
    int32_t banner_width = 320, banner_height = 50;  // the banner size configured

    // The settings file in the content folder, and the command-line option's name.
    static constexpr const char* kResourcePath = "HouseAds.json";
    static constexpr const char* kOptionName = "--ads";

    // Reads the file over the defaults (missing: the defaults).
    static HouseAdsSettings Load();
    static HouseAdsSettings Parse(std::string_view json, std::string_view source);
    // Applies one KEY=VALUE override; false with the reason in `error` when it cannot.
    bool ApplyOverride(std::string_view assignment, std::string& error);
};

}  // namespace Kelda::ADS
