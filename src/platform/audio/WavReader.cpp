// WavReader.cpp: the RIFF chunk walk and the sample format conversions of WAV files.
#include "platform/audio/WavReader.h"

#include <cstring>

namespace Platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;

// Puts a little-endian number together byte by byte, so neither the host's byte order nor the
// alignment of p matters. The caller must have checked that the bytes are there.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Expects a format and size that ReadWav has already accepted: float means 32 or 64 bits, and
// anything else here is PCM, with 32 bits as the default branch. Integer samples are divided by
// half their range, so 16-bit -32768 gives -1 and 16384 gives 0.5.
float DecodeSample(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            uint32_t u = U32(p);
            float f;
            std::memcpy(&f, &u, 4);
            return f;
        }
        uint64_t u = static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that the shift back down by 8 carries
            // the sign. Bytes 00 00 80 become 0x80000000, then -8388608, which gives -1.
            int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24));
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default:
            // Divided as a double because a float cannot hold every 32-bit integer; only the
            // result is rounded.
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

bool ReadWav(std::span<const uint8_t> bytes, WavData& out, std::string& error,
             std::string& warning) {
    // Cleared first, so a failed read leaves `out` empty; it is filled only after all the checks.
    out = WavData{};
    warning.clear();
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t frequency = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = b + pos;
        size_t chunkSize = U32(chunk + 4);
        size_t bodyStart = pos + 8;
        size_t available = size - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) {
                error = "format chunk is too short";
                return false;
            }
            const uint8_t* f = b + bodyStart;
            format = U16(f);
            channels = U16(f + 2);
            frequency = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible) {
                // The real format is the first two bytes of the sub-format identifier.
                if (chunkSize < 40 || available < 40) {
                    error = "extensible format chunk is too short";
                    return false;
                }
                format = U16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b + bodyStart;
            dataSize = chunkSize;
            if (dataSize > available) {
                warning = "data chunk is cut short";
                dataSize = available;
            }
            // When the samples come before the format, the walk goes on to look for it, with
            // `data` kept.
            if (haveFormat) break;  // anything after the samples is of no use to us
        }
        // A chunk reaching past the end has to be the last one. The test also bounds chunkSize, so
        // the sum below cannot overflow.
        if (chunkSize > available) break;
        // A 5-byte body at offset 20 puts the next header at 26, not 25.
        pos = bodyStart + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcm && !flt) {
        error = "unsupported sample format " + std::to_string(format) + " with " +
                std::to_string(bits) + " bits";
        return false;
    }
    if (channels < 1 || channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (frequency < 1 || frequency > 768000) {
        error = "unsupported sample rate " + std::to_string(frequency);
        return false;
    }
    const int bytesPerSample = bits / 8;
    // After this check blockAlign is at least 1, so the division below cannot be by zero, and the
    // samples lie one after another with no gaps.
    if (blockAlign != channels * bytesPerSample) {
        error = "block size " + std::to_string(blockAlign) + " does not match " +
                std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
        return false;
    }
    // With 4-byte frames, 10 bytes of data give 2 frames, and the 2 bytes left over are dropped
    // with a warning. A cut-short warning already set is kept instead. An empty data chunk gives
    // no samples and still succeeds.
    size_t frames = dataSize / blockAlign;
    if (frames * blockAlign != dataSize && warning.empty())
        warning = "data chunk ends inside a frame";
    // Keeps frames * channels within an int, the type WavData::frames() casts the sample count to.
    if (frames > static_cast<size_t>(INT32_MAX / channels)) {
        error = "too many samples";
        return false;
    }
    out.channels = channels;
    out.frequency = static_cast<int>(frequency);
    out.samples.resize(frames * channels);
    const uint8_t* p = data;
    for (size_t i = 0; i < out.samples.size(); ++i, p += bytesPerSample)
        out.samples[i] = DecodeSample(p, format, bits);
    return true;
}

}  // namespace Platform
