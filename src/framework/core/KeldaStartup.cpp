// KeldaStartup.cpp: the framework's start-up table.
#include "framework/core/KeldaStartup.h"

#include "framework/ads/AdsManager.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/core/ApplicationEventAgent.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/PauseManager.h"
#include "framework/core/StaticStartup.h"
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

}  // namespace

void KeldaStartup::RegisterFrameworkMethods() {
    StaticStartup::Register("AudioControllerBase", &AudioStartup);
    StaticStartup::Register("ApplicationEventAgent", &ApplicationEventsStartup);
    StaticStartup::Register("PauseManager", &PauseManager::Startup);
    StaticStartup::Register("AdsManager", &ADS::AdsManager::Startup);
    StaticStartup::Register("InitLocalization", &Localization::InitLocalization::Startup);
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
