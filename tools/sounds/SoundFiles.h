// SoundFiles.h: the file forms of the made sounds (16-bit PCM WAV, Ogg Vorbis through libvorbisenc)
// and the level checks every shipped sound must pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SoundBank.h"

namespace Sounds {

// The bytes of the file for `sound`: a WAV for an effect, an Ogg Vorbis stream for music (its
// serial number comes from the seed, so the same seed gives the same bytes).
std::vector<uint8_t> EncodeSound(const MadeSound& sound, uint64_t seed);

struct Levels {
    double peakDb = -200;    // largest magnitude, dBFS
    double edgeStart = 0;    // magnitude of the first frame
    double edgeEnd = 0;      // magnitude of the last frame
    double seamJump = 0;     // largest per-channel step from the last frame to the first
    double largestStep = 0;  // largest per-channel step between neighbouring frames inside
    int64_t frames = 0;
    int channels = 0;
    int frequency = 0;
};

// Decodes a shipped file with the game's own readers (WAV reader, Ogg Vorbis stream). False with
// the reason in `error` when the file cannot be read.
bool MeasureFile(const std::string& path, Levels& levels, std::string& error);

}  // namespace Sounds
