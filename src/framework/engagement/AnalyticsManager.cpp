// AnalyticsManager.cpp: event name checks, field strings and screen views.
#include "framework/engagement/AnalyticsManager.h"

#include <charconv>
#include <exception>

#include "framework/core/KeldaDebugExtensions.h"
#include "platform/services/Application.h"

namespace Kelda {
namespace {

// Funnels the logging calls into one event made of a name and fields. The overloads only build the
// fields; they end in the Log that takes AnalyticsFields, which checks the name and raises
// onLogEvent. Scene changes come in through the listener that ListenToSceneChanges registers, pass
// through LogSceneView, where onScreenViewLog may alter the screen name, and rejoin the same Log
// as a LogScreen event. The two handlers and the listener's id live in one shared state behind the
// static methods.
struct State {
    AnalyticsManager::LogEventHandler onLogEvent;
    AnalyticsManager::ScreenViewHandler onScreenViewLog;
    // Zero stands for "not registered"; the id is tested against it before a listener is removed.
    int sceneListener = 0;
};

// Built at the first call, so a static initialiser elsewhere can subscribe without depending on
// initialisation order.
State& S() {
    static State s;
    return s;
}

// The result is a view into the caller's text and lives no longer than that text; text of nothing
// but whitespace gives an empty view.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

// Digits with at most one '.': a float with the dot, a 32-bit integer without; anything else
// (or a number out of range) stays text. Parsed without the locale, so "2.5" is 2.5 everywhere.
AnalyticsValue ParseValue(std::string_view text) {
    if (text.empty()) return std::string();
    size_t dots = 0;
    for (char c : text) {
        // A sign or an exponent ends the scan too, so "-5" and "1e3" stay text.
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return std::string(text);
    }
    if (dots > 1 || text == ".") return std::string(text);
    const char* first = text.data();
    const char* last = first + text.size();
    if (dots == 1) {
        float f = 0;
        auto [end, ec] = std::from_chars(first, last, f);
        if (ec == std::errc() && end == last) return f;
        return std::string(text);
    }
    // "2147483647" becomes an integer, while "2147483648" is out of range and stays text. Leading
    // zeros are lost: "007" becomes 7.
    int32_t i = 0;
    auto [end, ec] = std::from_chars(first, last, i);
    if (ec == std::errc() && end == last) return i;
    return std::string(text);
}

// Empty pieces are skipped, so "a;;b;" gives "a" and "b". For a field this means "level:" and
// ":level" both come out as the single piece "level".
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= s.size()) {
        size_t at = s.find(separator, start);
        if (at == std::string_view::npos) at = s.size();
        if (at > start) parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

}  // namespace

int32_t AnalyticsManager::game_mode = 0;

AnalyticsManager::LogEventHandler& AnalyticsManager::OnLogEvent() {
    return S().onLogEvent;
}

AnalyticsManager::ScreenViewHandler& AnalyticsManager::OnScreenViewLog() {
    return S().onScreenViewLog;
}

void AnalyticsManager::Log(std::string_view event_name, const AnalyticsFields& fields) {
    if (event_name.empty() || event_name.size() > event_name_limit) {
        KeldaDebugExtensions::Error(KeldaDebug::Analytics,
                                    "Invalid parameter name: Param names can be 1.." +
                                        std::to_string(event_name_limit) + " characters long!");
        return;
    }
    if (Platform::Application::isEditor()) {
        KeldaDebugExtensions::Log(KeldaDebug::Analytics,
                                  std::string(event_name) + " " + ConvertFieldsToString(fields));
        bool valid = validateParam(event_name);
        // validateParam stands before && so that it runs for each field even after a failure; the
        // other way round, only the first bad name would be reported.
        for (const auto& [name, value] : fields) valid = validateParam(name) && valid;
        if (!valid) return;
    }
    // Tested after the editor block, so the editor's log line and name checks do not depend on the
    // platform being a mobile one.
    if (!Platform::Application::isMobilePlatform()) return;
    // A throwing listener is dropped by the event itself; this catches what escapes the raise.
    try {
        S().onLogEvent.Invoke(std::string(event_name), fields);
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "Log Event");
    }
}

void AnalyticsManager::Log(AnalyticsEvents event, std::string_view value) {
    Log(std::string_view(ToString(event)), value);
}

void AnalyticsManager::Log(std::string_view event_name, std::string_view value) {
    if (value.empty()) return Log(event_name, AnalyticsFields{});
    Log(event_name, AnalyticsFields{{default_field_name, std::string(value)}});
}

void AnalyticsManager::Log(AnalyticsEvents event, std::string field_name, AnalyticsValue value) {
    Log(std::string_view(ToString(event)), std::move(field_name), std::move(value));
}

void AnalyticsManager::Log(std::string_view event_name, std::string field_name,
                           AnalyticsValue value) {
    AnalyticsFields fields;
    fields.Set(std::move(field_name), std::move(value));
    Log(event_name, fields);
}

void AnalyticsManager::LogEvent(std::string_view event_name, std::string_view message) {
    if (message.empty()) return Log(event_name, AnalyticsFields{});
    Log(event_name, ConvertStringToFieldss(message));
}

void AnalyticsManager::LogStartApplication() {
    Log(std::string_view("StartApplication"), AnalyticsFields{});
}

std::string AnalyticsManager::ConvertFieldsToString(const AnalyticsFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += field_separator;
        out += name;
        out += value_separator;
        out += ToString(value);
    }
    return out;
}

// "level:3;boss" gives level = the integer 3 and message = "boss". A piece without a value goes
// under default_field_name, so a second such piece replaces the first. Values are trimmed before
// parsing but names are not, and pieces after the second are ignored: "a:b:c" gives a = "b".
AnalyticsFields AnalyticsManager::ConvertStringToFieldss(std::string_view message) {
    AnalyticsFields fields;
    for (std::string_view part : Split(message, field_separator)) {
        std::vector<std::string_view> pieces = Split(part, value_separator);
        if (pieces.empty()) continue;
        if (pieces.size() == 1) {
            fields.Set(default_field_name, std::string(pieces[0]));
            continue;
        }
        fields.Set(std::string(pieces[0]), ParseValue(Trim(pieces[1])));
    }
    return fields;
}

bool AnalyticsManager::validateParam(std::string_view name) {
    if (name.find_first_of(" :.") == std::string_view::npos) return true;
    KeldaDebugExtensions::Error(
        KeldaDebug::Analytics,
        "Invalid parameter name: Param names may only contain alphanumeric characters and "
        "underscores '_', and must start with an alphabetic character.\nName: " +
            std::string(name));
    return false;
}

void AnalyticsManager::ListenToSceneChanges() {
    // Dropping the earlier registration first keeps one listener however often this is called;
    // with two, each scene change would be logged twice.
    if (S().sceneListener != 0) Platform::SceneManager::RemoveListener(S().sceneListener);
    S().sceneListener = Platform::SceneManager::AddActiveSceneChanged(
        [](Platform::Scene, Platform::Scene to) { LogSceneView(to); });
}

// The screen name travels as the value of the "message" field, not as the event name, so
// event_name_limit does not apply to it.
void AnalyticsManager::LogSceneView(Platform::Scene scene) {
    std::string name = scene.name();
    if (name == "None") return;
    // The suffix is added before the listeners run, so with game_mode 2 they receive "Menu_2" for
    // the scene "Menu" and may still change it.
    if (game_mode > 0) {
        name += '_';
        name += std::to_string(game_mode);
    }
    // An exception here does not stop the screen view: the event below is still logged, with the
    // name as the listeners left it.
    try {
        S().onScreenViewLog.Invoke(name, scene);
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "OnScreenViewLog");
    }
    // A listener can suppress the event by clearing the name.
    if (!name.empty()) Log(AnalyticsEvents::LogScreen, name);
}

void AnalyticsManager::ResetForTests() {
    // The scene listener has to be removed while its id is still known, hence before the id is
    // zeroed.
    if (S().sceneListener != 0) Platform::SceneManager::RemoveListener(S().sceneListener);
    S().sceneListener = 0;
    S().onLogEvent.Clear();
    S().onScreenViewLog.Clear();
    game_mode = 0;
}

}  // namespace Kelda
