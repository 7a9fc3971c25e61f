// HouseAdsSettings.cpp: reading the house-ads settings and their command-line overrides; both
// go through the same JSON field rules, so an override means exactly what the file would.
#include "framework/ads/HouseAdsSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/KeldaDebugExtensions.h"
#include "platform/services/Resources.h"

namespace Kelda::ADS {
namespace {

using nlohmann::json;

// Sets one field from a JSON value; false with the reason when the value does not fit.
bool SetField(HouseAdsSettings& s, const std::string& key, const json& v, std::string& error) {
    // Both bounds are allowed, and whole numbers pass too, so load_latency may be 2 or 2.0. `out`
    // is written only after the checks, so a refused value leaves the field as it was.
    auto number = [&](float& out, float lo, float hi) {
        if (!v.is_number()) {
            error = key + " needs a number";
            return false;
        }
        const double d = v.get<double>();
        // Compared as a double, before narrowing to float could round a value just outside the
        // range onto its bound.
        if (d < lo || d > hi) {
            error = key + " must be between " + std::to_string(lo) + " and " + std::to_string(hi);
            return false;
        }
        out = static_cast<float>(d);
        return true;
    };
    // Only JSON true and false pass; 1 and "true" in quotes are refused.
    auto flag = [&](bool& out) {
        if (!v.is_boolean()) {
            error = key + " needs true or false";
            return false;
        }
        out = v.get<bool>();
        return true;
    };
    auto size = [&](int32_t& out) {
        // The range is checked in 64 bits before narrowing. A number written as 50.0 is a float to
        // the parser and is refused, while 50 passes.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 4096) {
            error = key + " needs a whole number from 0 to 4096";
            return false;
        }
        out = static_cast<int32_t>(v.get<int64_t>());
        return true;
    };
    // Keys match exactly, including case; anything not listed falls through to the unknown-setting
    // error at the end.
    if (key == "load_latency") return number(s.load_latency, 0, 3600);
    if (key == "fill_rate") return number(s.fill_rate, 0, 1);
    if (key == "interstitial_countdown") return number(s.interstitial_countdown, 0, 600);
    if (key == "rewarded_countdown") return number(s.rewarded_countdown, 0, 600);
    if (key == "interstitial_interval") return number(s.interstitial_interval, 0, 86400);
    if (key == "fault_no_fill") return flag(s.fault_no_fill);
    if (key == "fault_show_failure") return flag(s.fault_show_failure);
    if (key == "fault_early_close") return flag(s.fault_early_close);
    if (key == "consent_required") return flag(s.consent_required);
    if (key == "debug_mode") return flag(s.debug_mode);
    if (key == "banner_width") return size(s.banner_width);
    if (key == "banner_height") return size(s.banner_height);
    if (key == "seed") {
        // The unsigned test accepts the whole 64-bit range, including seeds too large for int64_t.
        // The signed test admits a non-negative value stored as a signed integer. Fractions such
        // as 1.5 fail both.
        if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0)) {
            error = "seed needs a whole number of 0 or more";
            return false;
        }
        s.seed = v.get<uint64_t>();
        return true;
    }
    if (key == "formats") {
        if (!v.is_array()) {
            error = "formats needs a list of Small, Interstitial, Rewarded";
            return false;
        }
        // Collected in a local first, so one unknown name leaves the previous formats untouched.
        // The list replaces the old set rather than adding to it, and an empty list turns every
        // format off.
        AdTypeFlags f = AdTypeFlags::None;
        for (const json& name : v) {
            // An entry that is not a string matches no name and ends in the error branch, so 7
            // reports "unknown format 7".
            const std::string n = name.is_string() ? name.get<std::string>() : "";
            if (n == "Small")
                f = f | AdTypeFlags::Small;
            else if (n == "Interstitial")
                f = f | AdTypeFlags::Interstitial;
            else if (n == "Rewarded")
                f = f | AdTypeFlags::Rewarded;
            else {
                error = "formats: unknown format " + name.dump();
                return false;
            }
        }
        s.formats = f;
        return true;
    }
    error = "unknown setting " + key;
    return false;
}

}  // namespace

HouseAdsSettings HouseAdsSettings::Load() {
    std::optional<std::string> text = Platform::Resources::LoadText(kResourcePath);
    // A missing file is normal and is not logged, unlike one that exists but cannot be parsed.
    if (!text) return {};
    return Parse(*text, kResourcePath);
}

HouseAdsSettings HouseAdsSettings::Parse(std::string_view text, std::string_view source) {
    HouseAdsSettings s;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches together with valid JSON that is not an object.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        KeldaDebugExtensions::Error(KeldaDebug::ADS, "House ads settings " + std::string(source) +
                                                         " cannot be read; using the defaults");
        return s;
    }
    // Fields are independent: a refused one is logged and keeps its default while the others still
    // apply.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        std::string error;
        if (!SetField(s, it.key(), it.value(), error))
            KeldaDebugExtensions::Warning(
                KeldaDebug::ADS, "House ads settings " + std::string(source) + ": " + error);
    }
    return s;
}

// Changes at most one field and leaves the settings as they were when it returns false.
bool HouseAdsSettings::ApplyOverride(std::string_view assignment, std::string& error) {
    const size_t eq = assignment.find('=');
    // An empty key is refused here, but an empty value goes on to SetField. The split is at the
    // first '=', so the value may contain more of them.
    if (eq == std::string_view::npos || eq == 0) {
        error = "needs KEY=VALUE, for example fill_rate=0.5";
        return false;
    }
    const std::string key(assignment.substr(0, eq));
    const std::string value(assignment.substr(eq + 1));
    // The value is JSON (numbers, true/false, ["Small"]); a bare word reads as a string.
    json v = json::parse(value, nullptr, false);
    // The string then meets the same type checks: formats=Small becomes a string and is refused
    // because a list is needed, while formats=["Small"] passes.
    if (v.is_discarded()) v = value;
    return SetField(*this, key, v, error);
}

}  // namespace Kelda::ADS
