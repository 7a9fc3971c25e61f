// SoundBank.cpp: the recipes: notes, voices and envelopes of each effect and of the music loop.
//
// Index: effects (one function per sound id), the music loop, the list.
#include "SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Synth.h"

namespace Sounds {
namespace {

constexpr int kEffectRate = 32000;  // effects: mono, bright enough for bells, small files
constexpr int kMusicRate = 48000;   // the device's own rate: music is mixed without resampling

double Db(double db) {
    return std::pow(10.0, db / 20);
}

MadeSound Finish(Track& t, const std::string& file, bool music, double fadeOut) {
    if (!music) t.FadeOutEnd(fadeOut);
    t.Normalize(Db(music ? kMusicPeakDb : kEffectPeakDb));
    MadeSound s;
    s.file = file;
    s.music = music;
    s.frequency = t.frequency();
    s.channels = t.channels();
    s.samples.assign(t.data().begin(), t.data().end());
    return s;
}

// --- Effects ---

// A short wooden tick with a slight downward bend: heard on every letter, so it stays soft.
MadeSound LetterSelected() {
    Track t(kEffectRate, 1, 0.12);
    t.Add(0, 0.12, 1, 0, [](double s) {
        const double hz = 620 + 90 * std::exp(-s / 0.01);
        return Pluck(hz, s, 0.03);
    });
    t.LowPass(6000);
    return Finish(t, "letter-selected.wav", false, 0.02);
}

// A bright rising major arpeggio of bells: C6 E6 G6 C7.
MadeSound WordCorrect() {
    Track t(kEffectRate, 1, 0.8);
    const std::array<double, 4> notes{84, 88, 91, 96};
    for (size_t i = 0; i < notes.size(); ++i) {
        const double hz = NoteHz(notes[i]);
        t.Add(0.07 * i, 0.8 - 0.07 * i, i == 3 ? 0.8 : 0.65, 0,
              [hz](double s) { return Bell(hz, s, 0.22); });
    }
    return Finish(t, "word-correct.wav", false, 0.08);
}

// Two soft identical mid notes: "you have that one".
MadeSound WordAlreadyFound() {
    Track t(kEffectRate, 1, 0.4);
    const double hz = NoteHz(64);  // E4
    for (int i = 0; i < 2; ++i)
        t.Add(0.13 * i, 0.27, 1, 0, [hz](double s) { return Pluck(hz, s, 0.07); });
    t.LowPass(3000);
    return Finish(t, "word-already-found.wav", false, 0.05);
}

// A fast sparkling pentatonic run, higher and quicker than a correct word, over a faint shimmer.
MadeSound WordExtra(Rng& rng) {
    Track t(kEffectRate, 1, 0.7);
    const std::array<double, 5> notes{91, 93, 96, 98, 100};  // G6 A6 C7 D7 E7
    for (size_t i = 0; i < notes.size(); ++i) {
        const double hz = NoteHz(notes[i]);
        t.Add(0.045 * i, 0.7 - 0.045 * i, 0.5, 0, [hz](double s) {
            return Bell(hz, s, 0.12) * 0.7 + 0.3 * SoftSquare(hz, s) * Percussive(s, 0.002, 0.03);
        });
    }
    Track shimmer(kEffectRate, 1, 0.7);
    shimmer.Add(0, 0.35, 0.04, 0,
                [&rng](double s) { return rng.Bipolar() * Swell(s, 0.04, 0.15, 0.06); });
    shimmer.HighPass(6000);
    for (size_t i = 0; i < t.data().size(); ++i) t.data()[i] += shimmer.data()[i];
    return Finish(t, "word-extra.wav", false, 0.08);
}

// A falling minor step on a muted square: a gentle "no".
MadeSound WordInvalid() {
    Track t(kEffectRate, 1, 0.42);
    const std::array<double, 2> notes{57, 53};  // A3, F3
    for (int i = 0; i < 2; ++i) {
        const double base = NoteHz(notes[i]);
        t.Add(0.12 * i, 0.3, 1, 0, [base](double s) {
            const double hz = base * (1 - 0.03 * s);
            return SoftSquare(hz, s) * Swell(s, 0.006, 0.09, 0.05);
        });
    }
    t.LowPass(1400);
    return Finish(t, "word-invalid.wav", false, 0.04);
}

// A rising breath of filtered noise that lands on a two-bell chime.
MadeSound HintUsed(Rng& rng) {
    Track t(kEffectRate, 1, 0.75);
    Track whoosh(kEffectRate, 1, 0.75);
    // Noise through a resonator whose pitch climbs: a swept band-pass made of two poles.
    double y1 = 0, y2 = 0;
    whoosh.Add(0, 0.38, 1, 0, [&](double s) {
        const double f = 500 + 4500 * (s / 0.38) * (s / 0.38);
        const double r = 0.985;
        const double c = 2 * r * std::cos(6.283185307179586 * f / kEffectRate);
        const double y = (1 - r) * rng.Bipolar() + c * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        return y * 12 * Swell(s, 0.25, 0.3, 0.03);
    });
    for (size_t i = 0; i < t.data().size(); ++i) t.data()[i] += whoosh.data()[i];
    for (double note : {88.0, 95.0}) {  // E6, B6
        const double hz = NoteHz(note);
        t.Add(0.33, 0.42, 0.5, 0, [hz](double s) { return Bell(hz, s, 0.15); });
    }
    return Finish(t, "hint-used.wav", false, 0.06);
}

// The coin: a short high tone jumping up a fourth, B5 to E6, on a softened square.
MadeSound CoinsAwarded() {
    Track t(kEffectRate, 1, 0.4);
    t.Add(0, 0.07, 0.8, 0,
          [](double s) { return SoftSquare(NoteHz(83), s) * Swell(s, 0.002, 0.06, 0.005); });
    t.Add(0.065, 0.335, 0.8, 0,
          [](double s) { return SoftSquare(NoteHz(88), s) * Percussive(s, 0.002, 0.09); });
    t.LowPass(5000);
    return Finish(t, "coins-awarded.wav", false, 0.05);
}

// A little fanfare: C5 E5 G5 rising into a held C major chord with a bell on top.
MadeSound Win() {
    Track t(kEffectRate, 1, 2.2);
    const std::array<double, 3> lead{72, 76, 79};
    for (size_t i = 0; i < lead.size(); ++i) {
        const double hz = NoteHz(lead[i]);
        t.Add(0.12 * i, 0.3, 0.55, 0,
              [hz](double s) { return Brass(hz, s) * Swell(s, 0.015, 0.12, 0.06); });
    }
    for (double note : {60.0, 64.0, 67.0, 72.0}) {
        const double hz = NoteHz(note);
        t.Add(0.36, 1.84, 0.4, 0,
              [hz](double s) { return Brass(hz, s) * Swell(s, 0.03, 0.7, 0.35); });
    }
    for (double note : {84.0, 91.0}) {
        const double hz = NoteHz(note);
        t.Add(0.36, 1.5, 0.35, 0, [hz](double s) { return Bell(hz, s, 0.4); });
    }
    t.LowPass(4500);
    return Finish(t, "win.wav", false, 0.2);
}

// The button click: a very short soft tap.
MadeSound ButtonClick(Rng& rng) {
    Track t(kEffectRate, 1, 0.06);
    t.Add(0, 0.06, 1, 0, [&rng](double s) {
        return 0.8 * std::sin(6.283185307179586 * 1100 * s) * Percussive(s, 0.001, 0.008) +
               0.25 * rng.Bipolar() * Percussive(s, 0.0005, 0.003);
    });
    t.LowPass(5000);
    return Finish(t, "button-click.wav", false, 0.01);
}

// --- The music loop ---
// 8 bars of 4/4 at 80 beats a minute (exactly 24 s) over C Am F G C Em F G: a soft pad, a bass,
// an arpeggiated pluck, a few bell notes chosen from the chord by the seed, and a quiet shaker.
// The track wraps, so every tail that rings past the last bar sounds over the first one and the
// loop has no seam.
MadeSound MusicLoop(Rng& rng) {
    constexpr double kBeat = 60.0 / 80;
    constexpr int kBars = 8;
    Track t(kMusicRate, 2, kBars * 4 * kBeat, true);
    // Chord roots (MIDI, octave 3) and the chord's notes as semitones above the root.
    const std::array<int, kBars> roots{48, 45, 41, 43, 48, 52, 41, 43};
    const std::array<std::array<int, 3>, kBars> chords{
        {{0, 4, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7}}};
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * 4 * kBeat;
        const int root = roots[bar];
        const auto& chord = chords[bar];
        // Pad: the triad an octave up, swelling in and ringing into the next bar.
        for (size_t k = 0; k < chord.size(); ++k) {
            const double hz = NoteHz(root + 12 + chord[k]);
            const double pan = (static_cast<double>(k) - 1) * 0.5;
            t.Add(at, 4 * kBeat + 2.0, 0.16, pan,
                  [hz](double s) { return Pad(hz, s, 7) * Swell(s, 0.5, 4 * 0.75 - 0.2, 0.45); });
        }
        // Bass on beats 1 and 3.
        for (int half = 0; half < 2; ++half) {
            const double hz = NoteHz(root - 12);
            t.Add(at + half * 2 * kBeat, 2 * kBeat + 0.3, 0.32, 0, [hz](double s) {
                return (std::sin(6.283185307179586 * hz * s) +
                        0.3 * std::sin(6.283185307179586 * 2 * hz * s)) /
                       1.3 * Swell(s, 0.02, 1.3, 0.15);
            });
        }
        // Pluck arpeggio in eighths: 1 3 5 8 5 3 5 8.
        const std::array<int, 8> pattern{0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e) {
            const int step = pattern[e];
            const int note = root + 24 + (step == 3 ? 12 : chord[step]);
            const double hz = NoteHz(note);
            t.Add(at + e * kBeat / 2, 0.9, 0.13, e % 2 ? 0.35 : -0.35,
                  [hz](double s) { return Pluck(hz, s, 0.22); });
        }
        // Bells: on beats 1 and 3, a chord note an octave above the pluck, or a rest.
        for (int beat = 0; beat < 4; beat += 2) {
            if (rng.Uniform() < 0.3) continue;
            const int note = root + 36 + chord[rng.Below(3)];
            const double hz = NoteHz(note);
            t.Add(at + beat * kBeat, 2.0, 0.09, rng.Bipolar() * 0.4,
                  [hz](double s) { return Bell(hz, s, 0.6); });
        }
        // Shaker on the off-beats: short bursts of bright noise, very quiet.
        for (int e = 1; e < 8; e += 2) {
            t.Add(at + e * kBeat / 2, 0.08, 0.035, 0.2,
                  [&rng](double s) { return rng.Bipolar() * Percussive(s, 0.003, 0.02); });
        }
    }
    // Takes the shaker's and the plucks' hiss off the top; wrapping keeps the seam smooth.
    t.LowPass(9000);
    // The loop is a circle, so it may begin anywhere: begin it at the quietest frame of its
    // first 20 ms, so that starting the music (at launch, or when it is switched back on) does
    // not step out of silence.
    auto& d = t.data();
    int64_t best = 0;
    double quietest = 1e9;
    for (int64_t i = 0; i < kMusicRate / 50; ++i) {
        const double level = std::max(std::abs(d[i * 2]), std::abs(d[i * 2 + 1]));
        if (level < quietest) {
            quietest = level;
            best = i;
        }
    }
    std::rotate(d.begin(), d.begin() + best * 2, d.end());
    return Finish(t, "music-loop.ogg", true, 0);
}

}  // namespace

std::vector<MadeSound> MakeAllSounds(uint64_t seed) {
    Rng rng(seed);
    std::vector<MadeSound> all;
    all.push_back(LetterSelected());
    all.push_back(WordCorrect());
    all.push_back(WordAlreadyFound());
    all.push_back(WordExtra(rng));
    all.push_back(WordInvalid());
    all.push_back(HintUsed(rng));
    all.push_back(CoinsAwarded());
    all.push_back(Win());
    all.push_back(ButtonClick(rng));
    all.push_back(MusicLoop(rng));
    return all;
}

}  // namespace Sounds
