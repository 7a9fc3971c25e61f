// GameAnalytics.cpp: the controller's, the screens' and the application's events as framework
// analytics events.
#include "game/scenes/GameAnalytics.h"

#include "framework/core/ApplicationEventAgent.h"
#include "framework/engagement/AnalyticsManager.h"

namespace Wordwheel::Scenes {

// Forwards screen views, level events and the application's start and close to the framework's
// analytics manager, converting the controller's fields to the framework's own type on the way.
void LogScreenView(const std::string& screenName) {
    Kelda::AnalyticsManager::Log(Kelda::AnalyticsEvents::LogScreen, screenName);
}

void LogGameEvent(const std::string& eventName, const Tessary::AnalyticsFields& fields) {
    Kelda::AnalyticsFields out;
    // The visitor passes each value on in the type it holds, so numbers are not turned into text
    // here.
    for (const Tessary::AnalyticsField& f : fields)
        std::visit([&](const auto& v) { out.Set(f.name, v); }, f.value);
    Kelda::AnalyticsManager::Log(eventName, out);
}

namespace {

void LogCloseApplication() {
    Kelda::AnalyticsManager::Log(Kelda::AnalyticsEvents::CloseApplication, "");
}

}  // namespace

void ConnectApplicationAnalytics() {
    Kelda::AnalyticsManager::LogStartApplication();
    // Removing the handler first keeps a repeated call from logging the close twice.
    Kelda::ApplicationEventAgent::RemoveOnQuit(&LogCloseApplication);
    Kelda::ApplicationEventAgent::AddOnQuit(&LogCloseApplication);
}

}  // namespace Wordwheel::Scenes
