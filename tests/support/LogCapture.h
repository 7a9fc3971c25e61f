// LogCapture.h: records every log line while a test runs, for asserting exact messages.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/Debug.h"

namespace TestSupport {

// Listens to the platform's log for as long as it lives and keeps each line with its type, in
// order of arrival. Console echo is off meanwhile and on again afterwards. One mutex guards the
// list in the listener and in every query, so lines may arrive from other threads while a test
// reads.
class LogCapture {
public:
    struct Line {
        Platform::LogType type;
        std::string text;
    };

    LogCapture() {
        Platform::Debug::SetEchoToConsole(false);
        id_ = Platform::Debug::AddListener([this](Platform::LogType t, const std::string& s) {
            std::lock_guard lock(mutex_);
            lines_.push_back({t, s});
        });
    }
    ~LogCapture() {
        // Comes first, because the listener holds this object's address and writes to its members.
        Platform::Debug::RemoveListener(id_);
        Platform::Debug::SetEchoToConsole(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy, so the caller can walk it without the lock while more lines arrive.
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Matches the whole text, not a part of it, and ignores the type.
    bool Contains(const std::string& text) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
    }
    bool Contains(Platform::LogType type, const std::string& text) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.type == type && l.text == text; });
    }
    bool ContainsSubstring(const std::string& part) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.text.find(part) != std::string::npos; });
    }
    size_t Count(Platform::LogType type) const {
        std::lock_guard lock(mutex_);
        return std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.type == type; });
    }
    // Lets a test check only what is logged from here on.
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

}  // namespace TestSupport
