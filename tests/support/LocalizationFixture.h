// LocalizationFixture.h: a framework fixture whose content, cache and data folders are fresh
// temporary folders, with a settings file written per test and localization's state reset.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/core/KeldaSettings.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/services/Application.h"
#include "platform/services/Culture.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/PreferredLocales.h"
#include "platform/services/Resources.h"
#include "support/FrameworkFixture.h"

namespace TestSupport {

// Runs each localization test in its own folder tree, with content, cache and data below one root.
// The constructor redirects the platform's paths there before it reloads preferences and resets
// localization, so nothing is read from the base fixture's folders. Tests then write settings and
// tables through the helpers, and the destructor undoes the redirection before it deletes the
// tree.
class LocalizationFixture : public FrameworkFixture {
protected:
    LocalizationFixture() : root_(std::filesystem::path(::testing::TempDir()) / FolderName()) {
        // A process id can come round again, so a folder left by an earlier run is cleared first.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(content());
        previousRoot_ = Platform::Resources::contentRoot();
        Platform::Resources::SetContentRoot(content().string());
        Platform::Application::SetTemporaryCachePath((root_ / "cache").string());
        Platform::Application::SetPersistentDataPath((root_ / "data").string());
        Platform::PlayerPrefs::Reload();
        Platform::PreferredLocales::SetOverride(std::vector<std::string>{"en-US"});
        Kelda::Localization::LocalizationManager::ResetForTests();
    }
    ~LocalizationFixture() override {
        Kelda::Localization::LocalizationManager::ResetForTests();
        Platform::PreferredLocales::SetOverride(std::nullopt);
        // Must come before the data path changes below, so that it's the test's own preferences
        // that are deleted.
        Platform::PlayerPrefs::DeleteAll();
        Platform::PlayerPrefs::Reload();
        Platform::Application::SetTemporaryCachePath("");
        Platform::Application::SetPersistentDataPath("");
        Platform::Resources::SetContentRoot(previousRoot_);
        Platform::Culture::SetCurrent("");
        Kelda::KeldaSettings::ResetForTests();
        std::filesystem::remove_all(root_);
    }

    // One folder per test and process; parameterised names ("Case/3") lose their slash.
    static std::string FolderName() {
        // Needs a running test, as there is no current test info outside one. The suite's name
        // isn't included, so equally named tests in one process reuse the path and rely on the
        // constructor to empty it.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        return "loc_" + name + "_" + std::to_string(::getpid());
    }

    std::filesystem::path content() const { return root_ / "content"; }
    std::filesystem::path cacheDir() const { return root_ / "cache" / "CachedText"; }

    // The settings record for the test (read at its next use).
    void Settings(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the reset makes the settings be read again.
        std::ofstream(content() / "ProjectSettings.json") << json;
        Kelda::KeldaSettings::ResetForTests();
    }
    void WriteContent(const std::string& path, const std::string& text) {
        // Creates missing parents, so a path such as "a/b.json" works without preparation. Binary
        // mode keeps line endings exactly as given.
        std::filesystem::create_directories((content() / path).parent_path());
        std::ofstream(content() / path, std::ios::binary) << text;
    }
    // A JSON table of one entry per (key, text).
    static std::string Table(std::initializer_list<std::pair<std::string, std::string>> entries) {
        // Entries (a, x) and (b, y) give {"data": [{"key": "a", "text": "x"}, {"key": "b", "text":
        // "y"}]}. Keys and texts go in unescaped, so quotes or backslashes must arrive already
        // escaped for JSON.
        std::string out = R"({"data": [)";
        bool first = true;
        for (const auto& [k, t] : entries) {
            out += (first ? "" : ", ") + std::string(R"({"key": ")") + k + R"(", "text": ")" + t +
                   R"("})";
            first = false;
        }
        return out + "]}";
    }

    std::filesystem::path root_;
    std::string previousRoot_;
};

}  // namespace TestSupport
