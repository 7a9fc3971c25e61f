// WavFile.h: small mono 16-bit WAV files made in tests, holding one constant level, so that a
// mixed sample tells which clip is heard.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace TestSupport {

inline std::string ConstantWav(float level, int frames, int frequency) {
    std::string wav;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    wav += "RIFF";
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency) * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(dataBytes);
    const auto sample = static_cast<int16_t>(std::lround(level * 32768.0f));
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(sample));
    return wav;
}

}  // namespace TestSupport
