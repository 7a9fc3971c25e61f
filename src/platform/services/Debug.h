// Debug.h: the engine's log, with a listener hook that tests and the diagnostics overlay read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogType { Log, Warning, Error, Exception };

// Log lines go to stderr (unless muted) and to every listener. Safe to call from any thread:
// listeners run on the calling thread, under a lock, so they must not log themselves.
class Debug {
public:
    using Listener = std::function<void(LogType, const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Tests mute the console echo; listeners still receive every line.
    static void SetEchoToConsole(bool echo);
};

const char* ToString(LogType type);

}  // namespace Platform
