// PngFile.cpp: the PNG header reader.
#include "game/scenes/PngFile.h"

#include <fstream>

namespace Wordwheel::Scenes {

// Reads just the first 24 bytes of a PNG and returns its size, or zero if the read or the
// signature test fails.
Platform::Vector2 PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != kSignature[i]) return {};
    // PNG numbers are big-endian: bytes 00 00 04 38 give 1080, whatever the machine's own order.
    auto be32 = [&](int at) {
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
               h[at + 3];
    };
    return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

}  // namespace Wordwheel::Scenes
