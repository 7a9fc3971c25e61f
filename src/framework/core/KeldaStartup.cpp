// KeldaStartup.cpp: the framework's start-up table.
#include "framework/core/KeldaStartup.h"

#include "framework/core/ApplicationEventAgent.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/PauseManager.h"
#include "framework/core/StaticStartup.h"
#include "framework/engagement/AnalyticsForwarder.h"
#include "framework/engagement/AnalyticsManager.h"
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

void AnalyticsManagerStartup() {
    StaticStartup::Done("AnalyticsManager");
    AnalyticsManager::ListenToSceneChanges();
}

}  // namespace

void KeldaStartup::RegisterFrameworkMethods() {
    StaticStartup::Register("ApplicationEventAgent", &ApplicationEventsStartup);
    StaticStartup::Register("PauseManager", &PauseManager::Startup);
    StaticStartup::Register("AnalyticsManager", &AnalyticsManagerStartup);
    StaticStartup::Register("AnalyticsForwarder", &AnalyticsForwarder::Startup);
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
