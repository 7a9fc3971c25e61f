// KeldaStartup.cpp: the framework's start-up table.
#include "framework/core/KeldaStartup.h"

#include "framework/ads/AdsManager.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/core/ApplicationEventAgent.h"
#include "framework/core/CanvasBuilder.h"
#include "framework/core/HiddenMenuExtensions.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/PauseManager.h"
#include "framework/core/StaticStartup.h"
#include "framework/engagement/AnalyticsForwarder.h"
#include "framework/engagement/AnalyticsManager.h"
#include "framework/engagement/RateMeModule.h"
#include "framework/localization/InitLocalization.h"
#include "platform/services/PlayerPrefs.h"

namespace Kelda {
namespace {

void SavePreferencesOnPause(bool paused) {
    // A paused phone app may be killed without another word.
    if (paused) Platform::PlayerPrefs::Save();
}

void ApplicationEventsStartup() {
    StaticStartup::Done("ApplicationEventAgent");
    ApplicationEventAgent::AddOnPause(&SavePreferencesOnPause);
}

// The audio groups and their persistent sources exist before the first scene, with the stored
// volumes applied, so the first sound of the game already plays at the player's levels.
void AudioStartup() {
    StaticStartup::Done("AudioControllerBase");
    Audio::AudioControllerBase::EnsureStarted();
}

void AnalyticsManagerStartup() {
    StaticStartup::Done("AnalyticsManager");
    AnalyticsManager::ListenToSceneChanges();
}

// The framework's own controls in the diagnostics menu.
void HiddenMenuStartup() {
    StaticStartup::Done("HiddenMenu");
    Extension debug;
    debug.type = HiddenMenuExtension::Utility;
    debug.target = "Kelda::KeldaDebugExtensions.DebugToggle";
    debug.control = [](Platform::GameObject* area, Platform::Rect cell) {
        CanvasBuilder::Toggle(
            area, "Debug Kelda", cell, KeldaDebugExtensions::IsEnabled(KeldaDebug::Game),
            [](bool on) {
                if (!on) return KeldaDebugExtensions::ClearOverrides();
                for (KeldaDebug c :
                     {KeldaDebug::Game, KeldaDebug::ADS, KeldaDebug::Audio, KeldaDebug::Analytics,
                      KeldaDebug::AssetBundles, KeldaDebug::SceneLoader, KeldaDebug::Localization})
                    KeldaDebugExtensions::SetEnabled(c, true);
            });
    };
    HiddenMenuExtensions::Unregister(debug.target);
    HiddenMenuExtensions::Register(debug);
    Extension unlock;
    unlock.type = HiddenMenuExtension::Utility;
    unlock.target = "Kelda::KeldaSettings.UnlockProgressToggle";
    unlock.control = [](Platform::GameObject* area, Platform::Rect cell) {
        CanvasBuilder::Toggle(area, "Unlock progress", cell, KeldaSettings::unlock_progress,
                              [](bool on) { KeldaSettings::unlock_progress = on; });
    };
    HiddenMenuExtensions::Unregister(unlock.target);
    HiddenMenuExtensions::Register(unlock);
    // One switch per log channel, for the lines of one part only.
    Extension channels;
    channels.type = HiddenMenuExtension::GUILine;
    channels.target = "Kelda::KeldaDebugExtensions.ChannelToggles";
    channels.control = [](Platform::GameObject* area, Platform::Rect row) {
        constexpr KeldaDebug kChannels[] = {KeldaDebug::Game,         KeldaDebug::ADS,
                                            KeldaDebug::Audio,        KeldaDebug::Analytics,
                                            KeldaDebug::AssetBundles, KeldaDebug::SceneLoader,
                                            KeldaDebug::Localization};
        constexpr int kCount = sizeof kChannels / sizeof kChannels[0];
        const float gap = 6;
        const float w = (row.width - gap * (kCount - 1)) / kCount;
        for (int i = 0; i < kCount; ++i) {
            const KeldaDebug c = kChannels[i];
            CanvasBuilder::Toggle(area, KeldaDebugExtensions::ChannelName(c),
                                  {row.x + (w + gap) * static_cast<float>(i), row.y, w, row.height},
                                  KeldaDebugExtensions::IsEnabled(c),
                                  [c](bool on) { KeldaDebugExtensions::SetEnabled(c, on); });
        }
    };
    HiddenMenuExtensions::Unregister(channels.target);
    HiddenMenuExtensions::Register(channels);
}

}  // namespace

void KeldaStartup::RegisterFrameworkMethods() {
    StaticStartup::Register("AudioControllerBase", &AudioStartup);
    StaticStartup::Register("ApplicationEventAgent", &ApplicationEventsStartup);
    StaticStartup::Register("PauseManager", &PauseManager::Startup);
    // Localization comes before the ads: the consent dialog the ads may open at once shows its
    // texts in the player's language.
    StaticStartup::Register("InitLocalization", &Localization::InitLocalization::Startup);
    StaticStartup::Register("AdsManager", &ADS::AdsManager::Startup);
    StaticStartup::Register("AnalyticsManager", &AnalyticsManagerStartup);
    StaticStartup::Register("HiddenMenu", &HiddenMenuStartup);
    StaticStartup::Register("AnalyticsForwarder", &AnalyticsForwarder::Startup);
    StaticStartup::Register("RateMeModule", [] {
        StaticStartup::Done("RateMeModule");
        RateMeModule::Startup();
    });
}

void KeldaStartup::Run() {
    // The queue's main thread and agent are the ground the other services stand on, so they are
    // set up whatever the settings say about the start-up methods.
    NextFrameCall::SetMainThread();
    NextFrameCall::EnsureAgent();
    KeldaSettings::Get();
    RegisterFrameworkMethods();
    StaticStartup::RunAll();
}

}  // namespace Kelda
