// SoundBank.h: every sound the game ships, each made by its own recipe from one seed: the short
// effects (mono WAV) and the looping music (stereo Ogg Vorbis).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sounds {

struct MadeSound {
    std::string file;  // file name in the sounds folder, e.g. "word-correct.wav"
    bool music = false;
    int frequency = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, peak-normalised
};

// Effect files carry the sound ids the game plays ("letter-selected.wav", ...) plus the button
// click; the music loop is an exact number of bars long and its end runs into its start.
std::vector<MadeSound> MakeAllSounds(uint64_t seed);

// The shipped seed.
constexpr uint64_t kDefaultSeed = 20261224;
// Peak of every effect and of the music before encoding, in dBFS.
constexpr double kEffectPeakDb = -3.0;
constexpr double kMusicPeakDb = -4.5;

}  // namespace Sounds
