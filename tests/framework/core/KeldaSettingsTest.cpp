// KeldaSettingsTest.cpp: the settings record's defaults, reading a file over them, bad files and
// fields, the load-once rule, the shipped file and the global assets version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/core/KeldaSettings.h"
#include "framework/core/StaticStartup.h"
#include "platform/services/Resources.h"
#include "support/FrameworkFixture.h"
#include "support/TempFolder.h"

using namespace Kelda;

namespace {

// Points the content root at an empty temporary folder, lets a test write its own
// ProjectSettings.json there, and checks the record that KeldaSettings builds from it. The record
// is static and read on first use, so a test must write the file before its first Get, and the
// destructor resets the record and restores the previous root.
class KeldaSettingsTest : public TestSupport::FrameworkFixture {
protected:
    KeldaSettingsTest() : dir_(folder_.path()) {
        previousRoot_ = Platform::Resources::contentRoot();
        Platform::Resources::SetContentRoot(dir_.string());
    }
    ~KeldaSettingsTest() override {
        Platform::Resources::SetContentRoot(previousRoot_);
        KeldaSettings::ResetForTests();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Get reads it. A second call replaces the file.
    void Write(const std::string& text) { std::ofstream(dir_ / "ProjectSettings.json") << text; }

    // Declared ahead of dir_ because members are initialized in this order and dir_ takes its path
    // from it.
    TestSupport::TempFolder folder_{"kelda-settings"};
    std::filesystem::path dir_;
    std::string previousRoot_;
};

TEST_F(KeldaSettingsTest, MissingFileGivesTheBuiltInDefaults) {
    const KeldaSettings& s = KeldaSettings::Get();
    EXPECT_EQ(s.click_btn_sound, "Button - Click");
    EXPECT_EQ(s.first_scene_name, "MainMenu");
    EXPECT_EQ(s.video_player_scene_name, "VideoPlayer");
    EXPECT_FLOAT_EQ(s.transition_duration, 0.5f);
    EXPECT_EQ(s.transition_method, 1);
    EXPECT_EQ(s.audio_standard_lang, 30);
    EXPECT_EQ(s.available_languages, (std::vector<int32_t>{10, 30}));
    ASSERT_EQ(s.audio_groups.size(), 3u);
    EXPECT_FLOAT_EQ(s.audio_groups[0].volume_multiplier, 0.8f);
    EXPECT_TRUE(s.audio_groups[2].isMusicLike);
    EXPECT_TRUE(s.audio_groups[2].isSoloGroup);
    EXPECT_EQ(s.localized_text_path.location, "LanguageText/Text");
    // All 32 bits set, the same value that -1 gives when converted to uint32_t.
    EXPECT_EQ(s.custom_global_assets_version, 0xFFFFFFFFu);
    EXPECT_TRUE(s.static_startup_initialization);
    EXPECT_EQ(s.resized_capture_hotkey, Platform::KeyCode::F12);
    // A missing file is a normal case, so it must not log a warning or an error.
    EXPECT_EQ(log().Count(Platform::LogType::Warning) + log().Count(Platform::LogType::Error), 0u);
}

TEST_F(KeldaSettingsTest, FileValuesReplaceDefaultsAndTheRecordIsReadOnce) {
    // Covers plain values, a list, a nested object and a field the record does not have, which is
    // ignored.
    Write(
        R"({"first_scene_name": "Main_Grid", "transition_duration": 0.25, "scene_loader_debug": true,
             "audio_groups": [{"isMusicLike": true, "isSoloGroup": false, "volume_multiplier": 0.5}],
             "localized_text_path": {"location": "Texts", "postfix": "_v2"},
             "custom_global_assets_version": 7, "unknown_field": 1})");
    const KeldaSettings& s = KeldaSettings::Get();
    EXPECT_EQ(s.first_scene_name, "Main_Grid");
    EXPECT_FLOAT_EQ(s.transition_duration, 0.25f);
    EXPECT_TRUE(s.scene_loader_debug);
    // A list in the file replaces the default list as a whole: the three built-in groups become
    // one.
    ASSERT_EQ(s.audio_groups.size(), 1u);
    EXPECT_FLOAT_EQ(s.audio_groups[0].volume_multiplier, 0.5f);
    EXPECT_EQ(s.localized_text_path.postfix, "_v2");
    EXPECT_EQ(KeldaSettings::global_assets_version(), 7u);
    EXPECT_EQ(KeldaSettings::global_assets_version_folder(), "7");

    // The file changes after the record has been loaded. Get still returns the same object with
    // the old scene name.
    Write(R"({"first_scene_name": "Other"})");
    EXPECT_EQ(&KeldaSettings::Get(), &s);
    EXPECT_EQ(KeldaSettings::Get().first_scene_name, "Main_Grid");
}

TEST_F(KeldaSettingsTest, BrokenFileOrWrongFieldKindIsLoggedAndDefaultsKept) {
    Write("{not json");
    EXPECT_EQ(KeldaSettings::Get().first_scene_name, "MainMenu");
    EXPECT_TRUE(log().Contains(Platform::LogType::Error,
                               "[KeldaSettings] ProjectSettings.json is not a JSON object; the "
                               "built-in settings are used."));

    // Parse works on the text directly and so avoids the load-once rule; the second argument is
    // just the name used in messages.
    KeldaSettings s = KeldaSettings::Parse(
        R"({"transition_duration": "slow", "first_scene_name": "A"})", "x.json");
    EXPECT_FLOAT_EQ(s.transition_duration, 0.5f);
    // Only the field of the wrong kind keeps its default; the valid one next to it is still
    // applied.
    EXPECT_EQ(s.first_scene_name, "A");
    EXPECT_TRUE(log().Contains(
        Platform::LogType::Warning,
        "[KeldaSettings] x.json: the value of \"transition_duration\" has the wrong kind; the "
        "default is kept."));
}

TEST_F(KeldaSettingsTest, LoadingSetsTheStartupSwitch) {
    Write(R"({"static_startup_initialization": false})");
    // Checked before loading to show that the switch changes through Get, whose result is not
    // needed here.
    EXPECT_TRUE(StaticStartup::enabled());
    KeldaSettings::Get();
    EXPECT_FALSE(StaticStartup::enabled());
}

TEST_F(KeldaSettingsTest, GlobalAssetsVersionRules) {
    // The version used when the setting is 0: 2 * 10000 + 3 * 100 + 4 = 20304.
    Platform::Application::SetVersion("2.3.4");
    struct Case {
        const char* json;
        uint32_t version;
        const char* folder;
    };
    // -1 and 4294967295 are the same 32-bit value and both give version 1. Any other nonzero
    // number is used as it is, such as 12, and 0 falls back to the application's version.
    const Case cases[] = {
        {R"({"custom_global_assets_version": -1})", 1, ""},
        {R"({"custom_global_assets_version": 4294967295})", 1, ""},
        {R"({"custom_global_assets_version": 12})", 12, "12"},
        {R"({"custom_global_assets_version": 0})", 20304, "20304"},
    };
    for (const Case& c : cases) {
        // Without the reset each row after the first would see the record loaded for the first
        // one.
        KeldaSettings::ResetForTests();
        Write(c.json);
        EXPECT_EQ(KeldaSettings::global_assets_version(), c.version) << c.json;
        EXPECT_EQ(KeldaSettings::global_assets_version_folder(), c.folder) << c.json;
    }
    // A missing third part counts as 0, so "1.0" gives 1 * 10000. Text without a number gives 0.
    EXPECT_EQ(KeldaSettings::VersionNumberFromString("1.0"), 10000u);
    EXPECT_EQ(KeldaSettings::VersionNumberFromString("release"), 0u);
}

TEST_F(KeldaSettingsTest, ShippedFileStartsTheGameScene) {
    // Replaces the temporary root with the source tree's content folder, and has to come before
    // the first Get.
    Platform::Resources::SetContentRoot(std::string(WW_SOURCE_DIR) + "/content");
    const KeldaSettings& s = KeldaSettings::Get();
    EXPECT_EQ(s.first_scene_name, "Main_Grid");
    // No warnings means that no field in the shipped file has the wrong kind.
    EXPECT_EQ(log().Count(Platform::LogType::Warning) + log().Count(Platform::LogType::Error), 0u);
}

}  // namespace
