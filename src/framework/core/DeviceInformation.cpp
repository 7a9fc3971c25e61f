// DeviceInformation.cpp: reading /proc for the diagnostics menu.
#include "framework/core/DeviceInformation.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Engine.h"

namespace Kelda {
namespace {

// Gathers processor, memory, system and graphics facts by loading small text files whole and
// scanning them line by line. The parsers work on text alone, and DeviceInformation::Read feeds
// them. A file that cannot be opened gives empty text here, which the parsers answer with 0 or an
// empty string, just as when the entry is absent.
std::string Read(const std::string& path) {
    // Files under /proc report a size of 0, so they are read as a stream to the end.
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string ValueAfterColon(const std::string& line) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return {};
    // std::from_chars takes no leading white space, so the blanks after the colon must go:
    // "MemTotal:   2048 kB" gives "2048 kB", and the number ends at the space.
    const size_t first = line.find_first_not_of(" \t", colon + 1);
    return first == std::string::npos ? std::string() : line.substr(first);
}

}  // namespace

int DeviceInformation::CountProcessors(const std::string& cpuinfo) {
    std::istringstream in(cpuinfo);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.rfind("processor", 0) == 0 && line.find(':') != std::string::npos) ++n;
    return n;
}

int64_t DeviceInformation::ProcessorFrequencyHz(const std::string& cpuinfo) {
    std::istringstream in(cpuinfo);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const std::string v = ValueAfterColon(line);
        double mhz = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), mhz);
        // Adding 0.5 rounds to a whole hertz instead of cutting off. A line that does not parse is
        // passed over, so the first readable one decides.
        if (ec == std::errc()) return static_cast<int64_t>(mhz * 1e6 + 0.5);
    }
    return 0;
}

int64_t DeviceInformation::MemoryTotalMB(const std::string& meminfo) {
    std::istringstream in(meminfo);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        const std::string v = ValueAfterColon(line);
        int64_t kb = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), kb);
        // Whole megabytes, rounded down: 2047 kB gives 1.
        if (ec == std::errc()) return kb / 1024;
    }
    return 0;
}

std::string DeviceInformation::PrettyName(const std::string& osRelease) {
    std::istringstream in(osRelease);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string v = line.substr(12);
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}

DeviceInformation DeviceInformation::Read() {
    DeviceInformation d;
    // The qualifier is needed: inside this member, plain Read would find DeviceInformation::Read.
    const std::string cpuinfo = Kelda::Read("/proc/cpuinfo");
    d.processorCount = CountProcessors(cpuinfo);
    // hardware_concurrency may itself return 0, so 0 can remain.
    if (d.processorCount == 0)
        d.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    d.processorFrequencyHz = ProcessorFrequencyHz(cpuinfo);
    std::string kernel =
        Kelda::Read("/proc/sys/kernel/ostype") + " " + Kelda::Read("/proc/sys/kernel/osrelease");
    // Each of the two kernel files ends in a line break, which would split the name.
    std::erase(kernel, '\n');
    const std::string pretty = PrettyName(Kelda::Read("/etc/os-release"));
    d.operatingSystem = pretty.empty() ? kernel : pretty + " (" + kernel + ")";
    d.systemMemoryMB = MemoryTotalMB(Kelda::Read("/proc/meminfo"));
    Platform::Engine* engine = Platform::Engine::Current();
    d.graphicsDevice = engine ? engine->backend().Name() : "none";
    return d;
}

}  // namespace Kelda
