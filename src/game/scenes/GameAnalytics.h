// GameAnalytics.h: where the game's analytics leave the shell and the controller: screen views
// and level events handed to the framework's analytics manager, and the application's own start
// and close.
#pragma once

#include <string>

#include "puzzle/model/GameControllerHooks.h"

namespace Wordwheel::Scenes {

// The "LogScreen" event with the screen's name ("main", "game_3", ...).
void LogScreenView(const std::string& screenName);
// A level event ("LevelStarted", "LevelFinished") with the controller's fields, in order.
void LogGameEvent(const std::string& eventName, const Tessary::AnalyticsFields& fields);
// Logs "StartApplication" now and "CloseApplication" when the application quits. main() calls
// it once the framework's start-up methods have run, so the forwarder already listens.
void ConnectApplicationAnalytics();

}  // namespace Wordwheel::Scenes
