// DeviceInformation.h: the build and device facts the diagnostics menu shows: processor count
// and frequency, the operating system and memory, read from /proc (and /etc/os-release), with
// "unknown" for what the system does not tell.
#pragma once

#include <cstdint>
#include <string>

namespace Kelda {

struct DeviceInformation {
    int processorCount = 0;
    int64_t processorFrequencyHz = 0;  // 0 when unknown
    std::string operatingSystem;
    int64_t systemMemoryMB = 0;  // 0 when unknown
    std::string graphicsDevice;  // the engine backend drawing the frames

    static DeviceInformation Read();
    // The parsers, for the files' text (tests feed them samples).
    static int CountProcessors(const std::string& cpuinfo);
    static int64_t ProcessorFrequencyHz(const std::string& cpuinfo);
    static int64_t MemoryTotalMB(const std::string& meminfo);
    static std::string PrettyName(const std::string& osRelease);
};

}  // namespace Kelda
