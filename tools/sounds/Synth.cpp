// Synth.cpp: oscillators, envelopes, filters and note mixing of the sound tool.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace Sounds {
namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// An xorshift generator. The state must not be zero, because shifts and xors would keep it there.
// The multiplication mixes only the returned value and is not stored.
uint64_t Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

// The top 53 bits fit a double exactly, so the result can be 0 but stays below 1.
double Rng::Uniform() {
    return static_cast<double>(Next() >> 11) / 9007199254740992.0;  // 2^53
}

// Note 69 is 440 Hz and every 12 steps double it, so 57 gives 220 Hz. Fractional notes work too.
double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

// Both parts equal 1 at the end of the attack, so there is no step. `decay` is the time to fall to
// about 37%, not to silence.
double Percussive(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Holds at 1 between attack and release. The release multiplies the level, so one that begins
// during the attack still joins without a jump.
double Swell(double t, double attack, double releaseAt, double releaseTime) {
    if (t < 0) return 0;
    double level = t < attack ? t / attack : 1.0;
    if (t >= releaseAt) level *= std::exp(-(t - releaseAt) / releaseTime);
    return level;
}

// data_ is sized from frames_, so the class must declare frames_ before it: members are
// initialised in declaration order.
Track::Track(int frequency, int channels, double seconds, bool wrap)
    : frequency_(frequency),
      channels_(channels),
      frames_(static_cast<int64_t>(std::llround(seconds * frequency))),
      wrap_(wrap),
      data_(static_cast<size_t>(frames_) * channels, 0.0) {}

// Mixes a note onto what is already there. The voice gets seconds since the note's start, in
// rising order, once per frame kept, which voices holding state, such as swept noise, depend on.
void Track::Add(double start, double length, double gain, double pan,
                const std::function<double(double)>& voice) {
    const int64_t first = static_cast<int64_t>(std::llround(start * frequency_));
    const int64_t count = static_cast<int64_t>(std::llround(length * frequency_));
    // Constant-power pan.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kTwoPi / 8;
    const double left = std::cos(angle), right = std::sin(angle);
    // 160 frames at 32000 Hz. The floor of 1 keeps the division below valid at very low rates.
    const double fade = std::max(1.0, 0.005 * frequency_);
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (wrap_) {
            // The remainder keeps the sign of a negative position, hence the correction: in 1000
            // frames, 1005 becomes 5 and -3 becomes 997.
            at %= frames_;
            if (at < 0) at += frames_;
        } else if (at < 0 || at >= frames_) {
            continue;
        }
        // The last 5 ms of every note fall to silence, so a note cut at its length never clicks.
        const double tail = std::min(1.0, static_cast<double>(count - i) / fade);
        const double v = gain * tail * voice(static_cast<double>(i) / frequency_);
        if (channels_ == 1) {
            data_[static_cast<size_t>(at)] += v;
        } else {
            // The square root of 2 makes a centred note play at its plain gain on both sides,
            // since cos and sin of 45 degrees are each 0.707. A note panned fully to one side
            // reaches 1.414 there.
            data_[static_cast<size_t>(at) * 2] += v * left * std::sqrt(2.0);
            data_[static_cast<size_t>(at) * 2 + 1] += v * right * std::sqrt(2.0);
        }
    }
}

// One factor serves all channels, which keeps the stereo balance. A silent track is left alone,
// avoiding a division by zero.
void Track::Normalize(double peak) {
    double m = 0;
    for (double v : data_) m = std::max(m, std::abs(v));
    if (m <= 0) return;
    for (double& v : data_) v *= peak / m;
}

void Track::FadeOutEnd(double seconds) {
    // Capped at the track's length. Zero seconds gives n = 0, so the loop and its division are
    // skipped.
    const int64_t n = std::min<int64_t>(frames_, std::llround(seconds * frequency_));
    for (int64_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / n;  // the very last frame is 0
        for (int c = 0; c < channels_; ++c)
            data_[static_cast<size_t>(frames_ - 1 - i) * channels_ + c] *= g;
    }
}

void Track::LowPass(double cutoff) {
    OnePole(cutoff, false);
}

void Track::HighPass(double cutoff) {
    OnePole(cutoff, true);
}

// `state` follows the low-passed signal, and the high-pass is the input minus it. A 6000 Hz cutoff
// at 32000 Hz gives a of about 0.31; a lower cutoff brings a nearer 1 and smooths more.
void Track::OnePole(double cutoff, bool high) {
    const double a = std::exp(-kTwoPi * cutoff / frequency_);
    for (int c = 0; c < channels_; ++c) {
        double state = 0;
        // On a loop a first pass warms the filter up on the loop's end, so the second pass starts
        // in the state the end leaves it in and the seam stays smooth.
        for (int pass = wrap_ ? 0 : 1; pass < 2; ++pass) {
            for (int64_t i = 0; i < frames_; ++i) {
                double& x = data_[static_cast<size_t>(i) * channels_ + c];
                state = (1 - a) * x + a * state;
                // The warm-up pass only moves `state`; writing there as well would filter the loop
                // twice.
                if (pass == 1) x = high ? x - state : state;
            }
        }
    }
}

// The partial at 2.76 times the pitch is not a harmonic, which makes the tone metallic. It dies
// first: with decay 0.22 it uses 0.066 and the octave 0.132.
double Bell(double hz, double t, double decay) {
    const double body = std::sin(kTwoPi * hz * t) * Percussive(t, 0.003, decay);
    const double shimmer =
        0.35 * std::sin(kTwoPi * hz * 2.76 * t) * Percussive(t, 0.002, decay * 0.3);
    const double octave = 0.2 * std::sin(kTwoPi * hz * 2 * t) * Percussive(t, 0.003, decay * 0.6);
    return (body + shimmer + octave) / 1.3;
}

// The overtones fade faster than the fundamental, so the note starts bright and turns mellow.
double Pluck(double hz, double t, double decay) {
    const double f = std::sin(kTwoPi * hz * t) * Percussive(t, 0.002, decay);
    const double o = 0.4 * std::sin(kTwoPi * hz * 2 * t) * Percussive(t, 0.002, decay * 0.35);
    const double w = 0.15 * std::sin(kTwoPi * hz * 3 * t) * Percussive(t, 0.001, decay * 0.15);
    return (f + o + w) / 1.2;
}

// Only odd harmonics, each weaker than in a true square wave. It has no envelope, so callers
// multiply by one.
double SoftSquare(double hz, double t) {
    const double p = kTwoPi * hz * t;
    return (std::sin(p) + std::sin(3 * p) / 5 + std::sin(5 * p) / 12 + std::sin(7 * p) / 24) / 1.2;
}

// Harmonics fall as 1/n², and the six weights add up to about 1.49, so dividing by 1.5 keeps the
// result within ±1.
double Brass(double hz, double t) {
    double v = 0;
    for (int n = 1; n <= 6; ++n) v += std::sin(kTwoPi * hz * n * t) / (n * n);
    return v / 1.5;
}

// Two sines tuned `cents` above and below the pitch drift in and out of phase: 7 cents at 262 Hz
// beats about twice a second.
double Pad(double hz, double t, double cents) {
    const double d = std::pow(2.0, cents / 1200);
    return (std::sin(kTwoPi * hz * d * t) + std::sin(kTwoPi * hz / d * t) +
            0.25 * std::sin(kTwoPi * hz * 2 * t)) /
           2.25;
}

}  // namespace Sounds
