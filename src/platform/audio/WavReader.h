// WavReader.h: decodes RIFF/WAVE sound files (PCM 8/16/24/32-bit, float 32/64-bit) into
// interleaved float samples.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Platform {

struct WavData {
    int channels = 0;
    int frequency = 0;           // sample frames per second
    std::vector<float> samples;  // interleaved, in [-1, 1]
    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

// Reads a whole file image. On failure returns false and says why in `error`; never reads past
// the bytes given, whatever the headers claim. A data chunk that is cut short keeps the whole
// frames that are there and reports it in `warning`.
bool ReadWav(std::span<const uint8_t> bytes, WavData& out, std::string& error,
             std::string& warning);

}  // namespace Platform
