// Synth.h: the small synthesizer the game's sounds are made with: a seeded noise source,
// envelopes, a few voices (bell, pluck, soft square, pad), filters, and tracks that notes are
// added into, optionally wrapping round so that a loop's end runs on into its start.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Sounds {

// xorshift64*: the same numbers on every machine for a given seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next();
    double Uniform();                               // [0, 1)
    double Bipolar() { return Uniform() * 2 - 1; }  // [-1, 1)
    int Below(int n) { return static_cast<int>(Uniform() * n); }

private:
    uint64_t state_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

// Attack (linear), then exponential decay with time constant `decay`; 0 before start.
double Percussive(double t, double attack, double decay);
// Attack, hold at 1 until `release` starts, then an exponential fall with `releaseTime`.
double Swell(double t, double attack, double releaseAt, double releaseTime);

// A mono or stereo sound being built: interleaved doubles.
class Track {
public:
    // `wrap`: samples written past the end continue at the start (seamless loops).
    Track(int frequency, int channels, double seconds, bool wrap = false);
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }

    // Adds `voice(t)` for t in [0, length) seconds from `start`, panned (-1 left .. 1 right);
    // the note's last 5 ms fade out.
    void Add(double start, double length, double gain, double pan,
             const std::function<double(double t)>& voice);
    std::vector<double>& data() { return data_; }
    const std::vector<double>& data() const { return data_; }

    // Scales so that the largest magnitude is `peak` (linear).
    void Normalize(double peak);
    // Fades the last `seconds` linearly to silence (one-shot sounds end at 0).
    void FadeOutEnd(double seconds);
    // One-pole low-pass / high-pass over every channel (cutoff in Hz). On a wrapping track the
    // filter is run twice round so its state at the start matches its state at the end.
    void LowPass(double cutoff);
    void HighPass(double cutoff);

private:
    void OnePole(double cutoff, bool high);
    int frequency_;
    int channels_;
    int64_t frames_;
    bool wrap_;
    std::vector<double> data_;
};

// --- Voices: functions of time in seconds, peak about 1 ---
// A struck bell: a sine with a quieter inharmonic partial that dies faster.
double Bell(double hz, double t, double decay);
// A plucked, wooden tone: the fundamental and a fast-fading octave and twelfth.
double Pluck(double hz, double t, double decay);
// A softened square (odd harmonics 1, 3, 5, 7 with falling weight).
double SoftSquare(double hz, double t);
// A soft brass-like tone: harmonics 1..6 at 1/n² weight.
double Brass(double hz, double t);
// A warm pad tone: two sines detuned by `cents` plus a faint octave.
double Pad(double hz, double t, double cents);

}  // namespace Sounds
