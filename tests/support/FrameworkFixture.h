// FrameworkFixture.h: a fresh headless engine with every framework service's static state reset
// before and after the test, so listeners of one test never reach the next.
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
#include "platform/services/Screen.h"
#include "support/EngineFixture.h"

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
    FrameworkFixture() { Reset(); }
    ~FrameworkFixture() override { Reset(); }

private:
    static void Reset() {
        ResetFrameworkState();
        Platform::Application::ResetForTests();
        Platform::Screen::Reset();
    }
};

}  // namespace TestSupport
