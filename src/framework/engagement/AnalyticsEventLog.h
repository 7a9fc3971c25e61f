// AnalyticsEventLog.h: the event log file: one JSON line per event, appended and flushed at
// once (so a crash loses nothing written), rotated when it would pass its size cap: the full
// file becomes "<name>.1" (replacing the previous one) and a new file starts. Main thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace Kelda {

class AnalyticsEventLog {
public:
    static constexpr const char* kFileName = "analytics_events.ndjson";

    AnalyticsEventLog(std::string path, int64_t maxBytes);
    ~AnalyticsEventLog();
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    // Appends the line and a line break. False (logged once) when the file cannot be written.
    bool Append(std::string_view line);

    const std::string& path() const { return path_; }
    std::string rotatedPath() const { return path_ + ".1"; }

private:
    bool Open();

    std::string path_;
    int64_t maxBytes_;
    std::FILE* file_ = nullptr;
    int64_t size_ = 0;
    bool failed_ = false;
};

}  // namespace Kelda
