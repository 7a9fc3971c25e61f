// GameAnalytics.cpp: the controller's and the screens' events as framework analytics events.
#include "game/scenes/GameAnalytics.h"

#include "framework/engagement/AnalyticsManager.h"

namespace Wordwheel::Scenes {

void LogScreenView(const std::string& screenName) {
    Kelda::AnalyticsManager::Log(Kelda::AnalyticsEvents::LogScreen, screenName);
}

void LogGameEvent(const std::string& eventName, const Tessary::AnalyticsFields& fields) {
    Kelda::AnalyticsFields out;
    for (const Tessary::AnalyticsField& f : fields)
        std::visit([&](const auto& v) { out.Set(f.name, v); }, f.value);
    Kelda::AnalyticsManager::Log(eventName, out);
}

}  // namespace Wordwheel::Scenes
