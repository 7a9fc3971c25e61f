// KeldaDebugExtensionsTest.cpp: log tags, channel enabling with overrides and settings, and the
// exception context line.
#include <gtest/gtest.h>

#include <filesystem>

#include <stdexcept>

#include "framework/core/KeldaDebugExtensions.h"
#include "platform/core/Scene.h"
#include "platform/services/PlayerPrefs.h"
#include "support/FrameworkFixture.h"
#include "support/TempFolder.h"

using namespace Kelda;
using Platform::LogType;

namespace {

// Calls the static logging functions and reads back what reached the captured log. A line consists
// of the channel's tag and the message; ordinary lines also have to pass the channel's switch,
// which an override decides first and otherwise the settings, the build type or a saved
// preference. The class adds nothing to the base fixture, so the test of the defaults relies on no
// override being left over from another test.
class KeldaDebugExtensionsTest : public TestSupport::FrameworkFixture {};

// Does not derive from std::exception, so there is no what() text to print.
struct CustomError {};

TEST_F(KeldaDebugExtensionsTest, TagsNameTheChannel) {
    const std::pair<KeldaDebug, const char*> cases[] = {
        {KeldaDebug::Game, "Kelda Game ► "},
        {KeldaDebug::ADS, "Kelda ADS ► "},
        {KeldaDebug::Audio, "Kelda Audio ► "},
        {KeldaDebug::Analytics, "Kelda Analytics ► "},
        {KeldaDebug::AssetBundles, "Kelda AssetBundles ► "},
        {KeldaDebug::SceneLoader, "Kelda SceneLoader ► "},
        {KeldaDebug::Localization, "Kelda Localization ► "},
    };
    for (auto [channel, tag] : cases) EXPECT_EQ(KeldaDebugExtensions::Tag(channel), tag);
    // Pins the enum's number; a channel inserted ahead of SceneLoader would shift it and fail
    // here.
    EXPECT_EQ(static_cast<int>(KeldaDebug::SceneLoader), 6);
}

TEST_F(KeldaDebugExtensionsTest, EditorTagsAreColoured) {
    // On the editor platform the same tag text is wrapped in bold and in a colour of the channel's
    // own.
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Editor);
    EXPECT_EQ(KeldaDebugExtensions::Tag(KeldaDebug::ADS),
              "<color=#0CB307><b>Kelda ADS ► </b></color>");
    EXPECT_EQ(KeldaDebugExtensions::Tag(KeldaDebug::Localization),
              "<color=#D13B08><b>Kelda Localization ► </b></color>");
}

TEST_F(KeldaDebugExtensionsTest, OrdinaryLinesOnlyWhenEnabledWarningsAndErrorsAlways) {
    // An explicit override, so the result does not depend on the settings.
    KeldaDebugExtensions::SetEnabled(KeldaDebug::ADS, false);
    KeldaDebugExtensions::Log(KeldaDebug::ADS, "hidden");
    KeldaDebugExtensions::Warning(KeldaDebug::ADS, "careful");
    KeldaDebugExtensions::Error(KeldaDebug::ADS, "broken");
    // Searches for the bare message, so the line would be found under any tag or level.
    EXPECT_FALSE(log().ContainsSubstring("hidden"));
    EXPECT_TRUE(log().Contains(LogType::Warning, "Kelda ADS ► careful"));
    EXPECT_TRUE(log().Contains(LogType::Error, "Kelda ADS ► broken"));

    KeldaDebugExtensions::SetEnabled(KeldaDebug::ADS, true);
    KeldaDebugExtensions::Log(KeldaDebug::ADS, "shown");
    EXPECT_TRUE(log().Contains(LogType::Log, "Kelda ADS ► shown"));
}

TEST_F(KeldaDebugExtensionsTest, ChannelsFollowTheSettingsUntilOverridden) {
    // Built-in settings: both debug switches off.
    EXPECT_FALSE(KeldaDebugExtensions::IsEnabled(KeldaDebug::Audio));
    EXPECT_FALSE(KeldaDebugExtensions::IsEnabled(KeldaDebug::SceneLoader));
    EXPECT_FALSE(KeldaDebugExtensions::IsEnabled(KeldaDebug::Analytics));  // not the editor
#ifdef NDEBUG
    // Game is the channel whose default depends on the build: off when NDEBUG is defined, on in a
    // debug build.
    EXPECT_FALSE(KeldaDebugExtensions::IsEnabled(KeldaDebug::Game));
#else
    EXPECT_TRUE(KeldaDebugExtensions::IsEnabled(KeldaDebug::Game));
#endif
    // The overrides go both ways: Audio from off to on, and Game to off, which in a debug build
    // reverses its default.
    KeldaDebugExtensions::SetEnabled(KeldaDebug::Audio, true);
    KeldaDebugExtensions::SetEnabled(KeldaDebug::Game, false);
    EXPECT_TRUE(KeldaDebugExtensions::IsEnabled(KeldaDebug::Audio));
    EXPECT_FALSE(KeldaDebugExtensions::IsEnabled(KeldaDebug::Game));
}

TEST_F(KeldaDebugExtensionsTest, TargetTypeNameSitsBetweenTagAndMessage) {
    KeldaDebugExtensions::SetEnabled(KeldaDebug::Game, true);
    // The type is local to the test body, so its full name may include enclosing scopes. The
    // checks therefore cover only the tag and the end of the line.
    struct Widget {
    } widget;
    KeldaDebugExtensions::Log(KeldaDebug::Game, widget, "ready");
    EXPECT_TRUE(log().ContainsSubstring("Kelda Game ► "));
    EXPECT_TRUE(log().ContainsSubstring("Widget ready"));
}

TEST_F(KeldaDebugExtensionsTest, ExceptionContextNamesPrefixTypeAndMessage) {
    KeldaDebugExtensions::Exception(KeldaDebug::ADS, "load",
                                    std::make_exception_ptr(std::out_of_range("index 3")));
    // The type is printed without its std:: prefix, between the caller's prefix and the message.
    EXPECT_TRUE(log().Contains(LogType::Exception, "Kelda ADS ► load out_of_range - index 3"));
    // For a type outside std::exception the name is still found, and nothing follows the dash.
    EXPECT_EQ(KeldaDebugExtensions::CatchedExceptionMessage(std::make_exception_ptr(CustomError{}),
                                                            "SafeEvent"),
              "SafeEvent CustomError - ");
}

TEST_F(KeldaDebugExtensionsTest, EditorGameTagNamesTheSceneAndAnalyticsFollowsItsPreference) {
    const TestSupport::TempFolder folder("kelda-debug-prefs");
    Platform::Application::SetPersistentDataPath(folder.string());
    // Preferences are read again after the path change, so the test starts from the empty
    // temporary folder.
    Platform::PlayerPrefs::Reload();
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Editor);
    Platform::SceneManager::RegisterScene("Lobby", [](Platform::Scene) {});
    Platform::SceneManager::LoadScene("Lobby");
    engine().Step();
    // In the editor the Game tag shows the active scene's name in place of "Kelda Game", so a
    // scene has to be loaded first.
    EXPECT_EQ(KeldaDebugExtensions::Tag(KeldaDebug::Game),
              "<color=#02BD8E><b>Lobby ► </b></color>");

    EXPECT_FALSE(KeldaDebugExtensions::IsEnabled(KeldaDebug::Analytics));
    // The key must match the one the channel check reads, letter for letter; altering it here
    // alone would leave the channel off.
    Platform::PlayerPrefs::SetInt("analyticsdebugmodeeditro", 1);
    EXPECT_TRUE(KeldaDebugExtensions::IsEnabled(KeldaDebug::Analytics));
    // Done while the path still points to the temporary folder, so the deletion applies to that
    // store.
    Platform::PlayerPrefs::DeleteAll();
    Platform::PlayerPrefs::Reload();
}

}  // namespace
