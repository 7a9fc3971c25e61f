// AdTypes.h: the advertising vocabulary shared by the ads manager and the ad service behind it:
// the ad-type flag set, the ad kinds and banner positions with the member names used in log
// lines and stored keys, the consent status and the metadata of a shown ad.
#pragma once

#include <cstdint>
#include <string>

namespace Kelda::ADS {

enum class AdTypeFlags : int32_t {
    None = 0,
    Small = 1,  // banner
    Interstitial = 2,
    Rewarded = 4,
    Native = 8,
    MediumRectangle = 16,
    Everything = 31,
};

constexpr AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr AdTypeFlags operator~(AdTypeFlags a) {
    return static_cast<AdTypeFlags>(~static_cast<int32_t>(a) & 31);
}
// True when every flag of `wanted` is set in `flags` (None is always contained).
constexpr bool HasAll(AdTypeFlags flags, AdTypeFlags wanted) {
    return (flags & wanted) == wanted;
}
// "Small, Interstitial" style text; "None" and "Everything" for those sets.
std::string ToString(AdTypeFlags flags);

// The ad service's ad kinds.
enum class AdType : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };
const char* AdTypeName(AdType type);

// The ad service's banner positions (BottomCenter is the default).
enum class AdPosition : int32_t {
    TopCenter,
    TopLeft,
    TopRight,
    BottomCenter,
    BottomLeft,
    BottomRight,
    Undefined,
};
const char* AdPositionName(AdPosition position);

// The user's answer to the consent dialog.
enum class ConsentStatus : int32_t { Undefined = 0, Accepted = 1, Denied = 2 };
const char* ConsentStatusName(ConsentStatus status);

// What the service reports about an ad it has shown.
struct AdMetaData {
    AdType adType = AdType::Banner;
    std::string network;
    std::string creativeIdentifier;
    double revenue = 0;  // in the currency below, for this one impression
    std::string currency = "USD";
    std::string precision = "estimated";
    int32_t impressionDepth = 0;  // impressions of this kind in this run, this one included
};

}  // namespace Kelda::ADS
