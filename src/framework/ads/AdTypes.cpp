// AdTypes.cpp: the member names of the advertising enumerations.
#include "framework/ads/AdTypes.h"

namespace Kelda::ADS {

// Turns the advertising enumerations into text. The flag set is assembled from a name table, in
// the table's order, while single-valued enumerations go through switches that return string
// literals, so callers free nothing. A number outside its enumeration falls past the switch to the
// closing return and still gets a usable name.
std::string ToString(AdTypeFlags flags) {
    if (flags == AdTypeFlags::None) return "None";
    if (flags == AdTypeFlags::Everything) return "Everything";
    static constexpr struct {
        AdTypeFlags flag;
        const char* name;
    } kNames[] = {{AdTypeFlags::Small, "Small"},
                  {AdTypeFlags::Interstitial, "Interstitial"},
                  {AdTypeFlags::Rewarded, "Rewarded"},
                  {AdTypeFlags::Native, "Native"},
                  {AdTypeFlags::MediumRectangle, "MediumRectangle"}};
    std::string out;
    for (const auto& n : kNames) {
        // Small | Rewarded is 1 + 4 = 5: both flags pass this test, the others are skipped, and
        // the result is "Small, Rewarded".
        if (!HasAll(flags, n.flag)) continue;
        if (!out.empty()) out += ", ";
        out += n.name;
    }
    return out;
}

// AdsManager appends this text to a PlayerPrefs key, so changing a spelling makes values saved
// under the old key unreachable.
const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Rewarded:
            return "Rewarded";
    }
    return "Unknown";
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::TopCenter:
            return "TopCenter";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomCenter:
            return "BottomCenter";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Undefined:
            return "Undefined";
    }
    return "Undefined";
}

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Undefined:
            return "Undefined";
        case ConsentStatus::Accepted:
            return "Accepted";
        case ConsentStatus::Denied:
            return "Denied";
    }
    return "Undefined";
}

}  // namespace Kelda::ADS
