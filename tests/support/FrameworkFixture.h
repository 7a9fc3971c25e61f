// FrameworkFixture.h: a fresh headless engine with every framework service's static state reset
// before and after the test, so listeners of one test never reach the next, and data and cache
// folders of the test's own (tests run side by side as processes: a preference saved by one
// must never reach another, nor the user's own data folder).
#pragma once

#include "framework/core/ApplicationEventAgent.h"
#include "framework/core/BackKeyDispatcher.h"
#include "framework/core/FullScreenAdVisibility.h"
#include "framework/core/HiddenInformation.h"
#include "framework/core/HiddenMenuExtensions.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/KeyListener.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/OrderedViewsManager.h"
#include "framework/core/OrientationMonitor.h"
#include "framework/core/PauseManager.h"
#include "framework/core/StaticStartup.h"
#include "framework/engagement/AnalyticsForwarder.h"
#include "framework/engagement/AnalyticsManager.h"
#include "framework/engagement/RemoteConfig.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Screen.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace TestSupport {

inline void ResetFrameworkState() {
    using namespace Kelda;
    NextFrameCall::Clear();
    NextFrameCall::SetMainThread();
    NextFrameCall::set_debugMode(false);
    KeldaSettings::ResetForTests();
    StaticStartup::ResetForTests();
    KeldaDebugExtensions::ClearOverrides();
    OrderedViewsManager::ResetForTests();
    FullScreenAdVisibility::ResetForTests();
    ApplicationEventAgent::ResetForTests();
    PauseManager::ResetForTests();
    BackKeyDispatcher::ResetForTests();
    KeyListener::ResetForTests();
    OrientationMonitor::ResetForTests();
    AnalyticsManager::ResetForTests();
    AnalyticsForwarder::ResetForTests();
    RemoteConfig::ResetForTests();
    HiddenMenuExtensions::ResetForTests();
    HiddenInformation::ResetForTests();
}

class FrameworkFixture : public EngineFixture {
protected:
    FrameworkFixture() {
        Reset();
        Platform::Application::SetPersistentDataPath((folder_ / "data").string());
        Platform::Application::SetTemporaryCachePath((folder_ / "cache").string());
        Platform::PlayerPrefs::Reload();
    }
    ~FrameworkFixture() override { Reset(); }

private:
    TempFolder folder_{"ww-framework"};

    static void Reset() {
        ResetFrameworkState();
        Platform::Application::ResetForTests();
        Platform::Screen::Reset();
    }
};

}  // namespace TestSupport
