// KeldaSettings.h: the framework settings record, loaded once from the game's resources
// ("ProjectSettings", i.e. content/ProjectSettings.json, described in content/README.md) at the
// first use; every later read answers the same record.
//
// A missing file keeps the built-in defaults below; a file that cannot be read, or a field of the
// wrong kind, is logged and the default is kept for what could not be read. Unknown fields are
// ignored. Loading also sets StaticStartup's switch from static_startup_initialization.
// Main thread only (read once at start-up; later reads are of a fixed record).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/AudioGroupSettings.h"
#include "platform/input/Input.h"

namespace Kelda {

// Where the localized text tables are found.
struct LocalizedTextPath {
    std::string location = "LanguageText/Text";
    std::string postfix;
};

struct KeldaSettings {
    // Language numbers: 10 English, 30 Russian (the framework's Language values).
    static constexpr int32_t kLanguageEnglish = 10;
    static constexpr int32_t kLanguageRussian = 30;
    static constexpr uint32_t kAllOnes = 0xFFFFFFFFu;

    std::string click_btn_sound = "Button - Click";
    bool audio_controller_debug = false;
    int32_t audio_standard_lang = kLanguageRussian;
    std::vector<Audio::AudioGroupSettings> audio_groups = {
        {false, false, 0.8f},  // FX
        {false, false, 1.0f},  // VOICE
        {true, true, 0.3f},    // MUSIC
    };
    bool scene_loader_debug = false;
    float transition_duration = 0.5f;  // seconds
    std::string first_scene_name = "MainMenu";
    std::string video_player_scene_name = "VideoPlayer";
    std::string splash_video_path;
    int32_t transition_method = 1;  // 0 default, 1 tween fade, 2 none
    std::vector<int32_t> available_languages = {kLanguageEnglish, kLanguageRussian};
    std::vector<int32_t> localized_local_storage;
    int32_t locale_text_format = 0;  // 0 none
    LocalizedTextPath localized_text_path;
    bool asset_bundle_storage_enabled = false;
    std::string global_bundle_storage_path;
    uint32_t custom_global_assets_version = kAllOnes;
    bool experimental_logic = false;
    bool portrait_orientation_only = false;
    bool locking_capture_aspects = false;
    bool static_startup_initialization = true;
    Platform::KeyCode resized_capture_hotkey = Platform::KeyCode::F12;
    std::string privacy_policy_android;
    std::string privacy_policy_ios;
    std::string terms_of_use_android;
    std::string terms_of_use_ios;
    // Where remote values come from: an https address, or a local file for offline builds;
    // empty = no remote configuration.
    std::string remote_config_url;
    // The game's store page, opened by the rating prompt's review step; empty = none.
    std::string store_page_url;
    // Where analytics batches are posted (https); empty = the event log file only.
    std::string analytics_collector_url;
    // The event log file is rotated when it would grow past this size.
    int32_t analytics_log_max_bytes = 1 << 20;
    // The diagnostics menu's access code: four decimal digits. Kept out of the code so a build
    // can change it; never logged or shown.
    std::string diagnostics_access_code;

    // The framework's unlocked-progress switch of the diagnostics menu (a run-time flag, not
    // read from the file; no part of this game reads it).
    static inline bool unlock_progress = false;

    // The record, loaded on first use.
    static const KeldaSettings& Get();
    // Parses a settings document over the defaults (a failure is logged; what was read is kept).
    static KeldaSettings Parse(std::string_view json, std::string_view source);
    // Forgets the loaded record, so the next Get reads the resources again (tests).
    static void ResetForTests();

    // The bundle version of the global assets: 1 for the all-ones value, the custom value when it
    // is not 0, otherwise the number derived from the application's version string.
    static uint32_t global_assets_version();
    // "" for the all-ones value, else the decimal text of global_assets_version.
    static std::string global_assets_version_folder();
    // "1.2.3" -> 10203 (major * 10000 + minor * 100 + patch; parts above 99 are clamped).
    static uint32_t VersionNumberFromString(std::string_view version);
};

}  // namespace Kelda
