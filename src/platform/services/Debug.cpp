// Debug.cpp: log lines to the console and to the registered listeners.
#include "platform/services/Debug.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {
namespace {

// Prints each log line to stderr and passes it to the registered listeners in the order they were
// added. The four severity calls all go through Write, which holds one mutex across the print and
// the callbacks, so lines from different threads come out whole and in the same order everywhere.
// The same mutex guards the listener list, the id counter and the echo flag, so a listener must
// not add or remove listeners either.
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
};

// Never destroyed, so objects torn down during exit can still log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Log: return "log";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
    }
    return "log";
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }

void Debug::Write(LogType type, std::string_view message) {
    LogState& s = State();
    // Listeners take a std::string, and "%s" needs a terminated one, which a string_view does not
    // promise.
    std::string line(message);
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::fprintf(stderr, "[%s] %s\n", ToString(type), line.c_str());
    }
    for (auto& [id, listener] : s.listeners) listener(type, line);
}

int Debug::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not handed out again after a removal, so a stale id cannot
    // remove a newer listener.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetEchoToConsole(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace Platform
