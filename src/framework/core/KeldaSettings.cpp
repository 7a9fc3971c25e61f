// KeldaSettings.cpp: reading the framework settings record from content/ProjectSettings.json once.
#include "framework/core/KeldaSettings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>
#include <mutex>

#include "framework/core/StaticStartup.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Resources.h"

namespace Kelda {
namespace {

using nlohmann::json;

// The process-wide settings record and its lock. A null record means not loaded yet. The mutex
// covers creating and dropping the record, not the reads callers make later through the reference
// Get returns.
struct Loaded {
    std::mutex mutex;
    std::unique_ptr<KeldaSettings> record;
};

Loaded& State() {
    static Loaded s;
    return s;
}

// Reads one field over its default; a value of the wrong kind is logged and ignored.
class Reader {
public:
    // Keeps a reference to the document and a view of the source name, so a Reader must not
    // outlive either. The nested readers below reuse the same source name in their warnings.
    Reader(const json& doc, std::string_view source) : doc_(doc), source_(source) {}

    template <class T>
    void Field(const char* name, T& out) {
        // Used for the lists of numbers; the overloads below win for the plain types and check the
        // kind themselves, because the library would otherwise convert some kinds silently, such
        // as true to 1. The value is converted completely before it is assigned, so a list with
        // one text element throws and leaves the whole default list in place.
        auto it = doc_.find(name);
        if (it == doc_.end()) return;
        try {
            T value = it->template get<T>();
            out = std::move(value);
        } catch (const json::exception&) {
            Wrong(name);
        }
    }
    void Field(const char* name, uint32_t& out) {
        // Accepts -1 and 0 to 4294967295. Values such as -2, 1.5 and 4294967296 are logged and the
        // default stays.
        auto it = doc_.find(name);
        if (it == doc_.end()) return;
        // -1 is how the all-ones version is usually written.
        if (it->is_number_integer() && it->get<int64_t>() == -1)
            out = KeldaSettings::kAllOnes;
        else if (it->is_number_unsigned() && it->get<uint64_t>() <= 0xFFFFFFFFull)
            out = it->get<uint32_t>();
        else
            Wrong(name);
    }
    void Field(const char* name, bool& out) {
        auto it = doc_.find(name);
        if (it == doc_.end()) return;
        // Only true and false count; 0, 1 and "true" are refused.
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Wrong(name);
    }
    void Field(const char* name, float& out) {
        auto it = doc_.find(name);
        if (it == doc_.end()) return;
        // Whole numbers are accepted too, so a duration may be written as 1 instead of 1.0.
        if (it->is_number())
            out = it->get<float>();
        else
            Wrong(name);
    }
    void Field(const char* name, int32_t& out) {
        auto it = doc_.find(name);
        if (it == doc_.end()) return;
        if (it->is_number_integer())
            out = it->get<int32_t>();
        else
            Wrong(name);
    }
    void Field(const char* name, std::string& out) {
        auto it = doc_.find(name);
        if (it == doc_.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Wrong(name);
    }
    void AudioGroups(std::vector<Audio::AudioGroupSettings>& out) {
        auto it = doc_.find("audio_groups");
        if (it == doc_.end()) return;
        if (!it->is_array()) return Wrong("audio_groups");
        // The list is collected aside and moved over the default only at the end, so one element
        // that is not an object rejects the whole list. A wrong field inside a group costs only
        // that field. An empty array is valid and leaves no groups at all.
        std::vector<Audio::AudioGroupSettings> groups;
        for (const json& g : *it) {
            if (!g.is_object()) return Wrong("audio_groups");
            Audio::AudioGroupSettings s;
            Reader r(g, source_);
            r.Field("isMusicLike", s.isMusicLike);
            r.Field("isSoloGroup", s.isSoloGroup);
            r.Field("volume_multiplier", s.volume_multiplier);
            groups.push_back(s);
        }
        out = std::move(groups);
    }
    void TextPath(LocalizedTextPath& out) {
        auto it = doc_.find("localized_text_path");
        if (it == doc_.end()) return;
        if (!it->is_object()) return Wrong("localized_text_path");
        // Reads straight into the default, so location and postfix stand independently: giving
        // only one of them keeps the other's default.
        Reader r(*it, source_);
        r.Field("location", out.location);
        r.Field("postfix", out.postfix);
    }
    void Key(const char* name, Platform::KeyCode& out) {
        // Starts from the default key, so a missing or wrong-kind field leaves the code as it was
        // and the same key is written back. The range check comes before the cast to keep a number
        // outside the enum, such as -1, from becoming a key.
        int32_t code = static_cast<int32_t>(out);
        Field(name, code);
        if (code >= 0 && code < static_cast<int32_t>(Platform::KeyCode::Max))
            out = static_cast<Platform::KeyCode>(code);
        else
            Wrong(name);
    }

private:
    void Wrong(const char* name) {
        // Writes through Platform::Debug directly because Get holds its mutex while Parse runs.
        // KeldaDebugExtensions::Log on the Audio or SceneLoader channel may call Get again, which
        // would lock the same non-recursive mutex twice.
        Platform::Debug::LogWarning("[KeldaSettings] " + std::string(source_) +
                                    ": the value of \"" + name +
                                    "\" has the wrong kind; the default is kept.");
    }
    const json& doc_;
    std::string_view source_;
};

}  // namespace

KeldaSettings KeldaSettings::Parse(std::string_view text, std::string_view source) {
    KeldaSettings s;
    // The false argument turns parse exceptions off; a syntax error then yields a discarded value,
    // which the next test catches together with valid JSON that is not an object, such as an
    // array.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Platform::Debug::LogError("[KeldaSettings] " + std::string(source) +
                                  " is not a JSON object; the built-in settings are used.");
        return s;
    }
    Reader r(doc, source);
    r.Field("click_btn_sound", s.click_btn_sound);
    r.Field("audio_controller_debug", s.audio_controller_debug);
    r.Field("audio_standard_lang", s.audio_standard_lang);
    r.AudioGroups(s.audio_groups);
    r.Field("scene_loader_debug", s.scene_loader_debug);
    r.Field("transition_duration", s.transition_duration);
    r.Field("first_scene_name", s.first_scene_name);
    r.Field("video_player_scene_name", s.video_player_scene_name);
    r.Field("splash_video_path", s.splash_video_path);
    r.Field("transition_method", s.transition_method);
    r.Field("available_languages", s.available_languages);
    r.Field("localized_local_storage", s.localized_local_storage);
    r.Field("locale_text_format", s.locale_text_format);
    r.TextPath(s.localized_text_path);
    r.Field("asset_bundle_storage_enabled", s.asset_bundle_storage_enabled);
    r.Field("global_bundle_storage_path", s.global_bundle_storage_path);
    r.Field("custom_global_assets_version", s.custom_global_assets_version);
    r.Field("experimental_logic", s.experimental_logic);
    r.Field("portrait_orientation_only", s.portrait_orientation_only);
    r.Field("locking_capture_aspects", s.locking_capture_aspects);
    r.Field("static_startup_initialization", s.static_startup_initialization);
    r.Key("resized_capture_hotkey", s.resized_capture_hotkey);
    r.Field("privacy_policy_android", s.privacy_policy_android);
    r.Field("privacy_policy_ios", s.privacy_policy_ios);
    r.Field("terms_of_use_android", s.terms_of_use_android);
    r.Field("terms_of_use_ios", s.terms_of_use_ios);
    r.Field("remote_config_url", s.remote_config_url);
    r.Field("store_page_url", s.store_page_url);
    r.Field("analytics_collector_url", s.analytics_collector_url);
    r.Field("analytics_log_max_bytes", s.analytics_log_max_bytes);
    r.Field("diagnostics_access_code", s.diagnostics_access_code);
    return s;
}

// The first call loads the record while holding the lock, so concurrent first callers wait and
// then share it. The returned reference stays valid until ResetForTests destroys the record.
const KeldaSettings& KeldaSettings::Get() {
    Loaded& state = State();
    bool loadedNow = false;
    {
        std::lock_guard lock(state.mutex);
        if (!state.record) {
            // A missing file is not an error: the built-in record serves.
            std::optional<std::string> text;
            if (Platform::Resources::Resolve("ProjectSettings", {".json"}))
                text = Platform::Resources::LoadText("ProjectSettings");
            state.record = std::make_unique<KeldaSettings>(
                text ? Parse(*text, "ProjectSettings.json") : KeldaSettings{});
            loadedNow = true;
        }
    }
    // Only the call that created the record sets the switch, and it does so after the lock is
    // released, so nothing reached from set_enabled can block on this mutex.
    if (loadedNow) StaticStartup::set_enabled(state.record->static_startup_initialization);
    return *state.record;
}

void KeldaSettings::ResetForTests() {
    Loaded& state = State();
    std::lock_guard lock(state.mutex);
    state.record.reset();
}

// Reads up to three numbers separated by dots and stops at the first thing that does not fit.
// "1.2" gives 10200, "1.2.3-beta" gives 10203, and an empty string gives 0.
uint32_t KeldaSettings::VersionNumberFromString(std::string_view version) {
    uint32_t parts[3] = {0, 0, 0};
    size_t part = 0;
    const char* p = version.data();
    const char* end = p + version.size();
    while (p < end && part < 3) {
        uint32_t value = 0;
        auto [next, ec] = std::from_chars(p, end, value);
        // No digits, or a number too large for 32 bits, ends the reading and keeps the parts found
        // so far: "1.x.5" gives 10000.
        if (ec != std::errc{}) break;
        // Minor and patch are held to two decimal digits so they cannot spill into the next part.
        // Unclamped, "1.100.0" would give 20000, the same as "2.0.0"; clamped it gives 19900. The
        // major part is not limited.
        parts[part] = part > 0 && value > 99 ? 99 : value;
        ++part;
        p = next;
        if (p < end && *p == '.')
            ++p;
        else
            break;
    }
    return parts[0] * 10000u + parts[1] * 100u + parts[2];
}

uint32_t KeldaSettings::global_assets_version() {
    const uint32_t custom = Get().custom_global_assets_version;
    if (custom == kAllOnes) return 1;
    if (custom != 0) return custom;
    return VersionNumberFromString(Platform::Application::version());
}

std::string KeldaSettings::global_assets_version_folder() {
    // Tests the setting and not the resulting version, because a custom value of 1 and the
    // all-ones value both give version 1, yet only the first has a folder, "1".
    if (Get().custom_global_assets_version == kAllOnes) return "";
    return std::to_string(global_assets_version());
}

}  // namespace Kelda
