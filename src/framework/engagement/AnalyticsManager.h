// AnalyticsManager.h: the framework's one entry point for analytics events. Game and framework
// code log an event name with optional named fields; the manager checks the name, logs a screen
// view ("LogScreen") for every scene change, and hands each event to the OnLogEvent listeners
// (the forwarder, which sends them on).
//
// Name rules: an empty name or one longer than event_name_limit bytes is dropped with the error
// "Invalid parameter name: Param names can be 1..40 characters long!". In the editor the event
// and field names are also checked by validateParam (no space, ':' or '.'), and the event is
// written to the Analytics channel. Listeners are raised on mobile platforms only; a listener
// that throws is logged as "Log Event". Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/SafeEvent.h"
#include "framework/engagement/AnalyticsEvents.h"
#include "platform/core/Scene.h"

namespace Kelda {

class AnalyticsManager {
public:
    static constexpr char field_separator = ';';
    static constexpr char value_separator = ':';
    static constexpr size_t event_name_limit = 40;
    static constexpr const char* default_field_name = "message";
    static constexpr const char* debug_mode_editor_prefs = "analyticsdebugmodeeditro";

    using LogEventHandler =
        SafeEvent<void(const std::string& event_name, const AnalyticsFields& fields)>;
    using ScreenViewHandler = SafeEvent<void(std::string& screen_name, Platform::Scene scene)>;

    // The core operation: checks the name and raises OnLogEvent. Empty fields mean none.
    static void Log(std::string_view event_name, const AnalyticsFields& fields = {});
    // Fields = none when `value` is empty, else {"message": value}.
    static void Log(AnalyticsEvents event, std::string_view value);
    static void Log(std::string_view event_name, std::string_view value);
    // Fields = {field_name: value}.
    static void Log(AnalyticsEvents event, std::string field_name, AnalyticsValue value);
    static void Log(std::string_view event_name, std::string field_name, AnalyticsValue value);
    // Older form: fields parsed from a field string ("name:value;name:value").
    [[deprecated("use Log with fields")]] static void LogEvent(std::string_view event_name,
                                                               std::string_view message);
    static void LogStartApplication();

    // "name:value;name:value" in the fields' order; "" for none.
    static std::string ConvertFieldsToString(const AnalyticsFields& fields);
    // The reverse (see the .cpp for the value rules). A repeated name keeps its last value.
    static AnalyticsFields ConvertStringToFieldss(std::string_view message);
    // False (with the rule's error) for a name holding a space, ':' or '.'.
    static bool validateParam(std::string_view name);

    static LogEventHandler& OnLogEvent();
    static ScreenViewHandler& OnScreenViewLog();

    // When positive, appended to screen names as "_" + number.
    static int32_t game_mode;

    // Starts listening to the engine's active-scene changes (once per engine); the framework's
    // start-up calls it.
    static void ListenToSceneChanges();
    // The screen view of a scene change: ignores "None", lets OnScreenViewLog rewrite the name.
    static void LogSceneView(Platform::Scene scene);

    static void ResetForTests();
};

}  // namespace Kelda
