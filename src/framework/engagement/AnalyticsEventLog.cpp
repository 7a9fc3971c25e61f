// AnalyticsEventLog.cpp: appending and rotating the event log file.
#include "framework/engagement/AnalyticsEventLog.h"

#include <cerrno>
#include <cstring>

#include "framework/core/KeldaDebugExtensions.h"
#include "platform/services/Files.h"

namespace Kelda {

// Appends lines to a file that is opened on first use and then kept open. Open reads the starting
// size, Append counts on from there in size_ and rotates when the next line would pass maxBytes_.
// Both share failed_, so one error is logged in the object's lifetime. A cap of zero or less
// becomes 1, which rotates before each line that finds the file non-empty.
AnalyticsEventLog::AnalyticsEventLog(std::string path, int64_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes > 0 ? maxBytes : 1) {}

AnalyticsEventLog::~AnalyticsEventLog() {
    if (file_) std::fclose(file_);
}

bool AnalyticsEventLog::Open() {
    if (file_) return true;
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) {
        if (!failed_)
            KeldaDebugExtensions::Error(
                KeldaDebug::Analytics,
                "The event log " + path_ + " cannot be written: " + std::strerror(errno));
        failed_ = true;
        return false;
    }
    // In append mode the position before the first write may be 0, so seek to the end to get the
    // real size.
    std::fseek(file_, 0, SEEK_END);
    size_ = std::ftell(file_);
    return true;
}

bool AnalyticsEventLog::Append(std::string_view line) {
    if (!Open()) return false;
    const int64_t bytes = static_cast<int64_t>(line.size()) + 1;
    // An empty file is never rotated, so a line longer than the cap is still written whole. With a
    // cap of 100 and size 60, a 39-character line fits exactly; 40 characters rotate.
    if (size_ > 0 && size_ + bytes > maxBytes_) {
        std::fclose(file_);
        // Open returns early while file_ is set, and the destructor would close it again.
        file_ = nullptr;
        if (!Platform::Files::Move(path_, rotatedPath()))
            KeldaDebugExtensions::Warning(KeldaDebug::Analytics,
                                          "The event log could not be rotated; it goes on growing");
        if (!Open()) return false;
    }
    const bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                    std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!ok) {
        if (!failed_)
            KeldaDebugExtensions::Error(KeldaDebug::Analytics,
                                        "Writing the event log " + path_ + " failed");
        failed_ = true;
        return false;
    }
    size_ += bytes;
    return true;
}

}  // namespace Kelda
