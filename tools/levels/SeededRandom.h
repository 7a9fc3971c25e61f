// SeededRandom.h: the generator's random source, identical on every platform for a given seed.
//
// The standard distributions are implementation-defined, so a seed would not reproduce the same
// pack with another standard library; this small xoshiro256** with its own range mapping does.
#pragma once

#include <cstdint>
#include <utility>

namespace LevelTools {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) {
        // splitmix64 spreads any seed (0 included) over the whole state.
        for (uint64_t& s : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }

    uint64_t Next() {
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, bound); bound 0 gives 0. Rejection keeps it free of modulo bias.
    uint64_t Below(uint64_t bound) {
        if (bound == 0) return 0;
        const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        uint64_t x;
        do {
            x = Next();
        } while (x >= limit);
        return x % bound;
    }

    int Range(int lo, int hi) {  // inclusive both ends
        if (hi <= lo) return lo;
        return lo + static_cast<int>(Below(static_cast<uint64_t>(hi - lo) + 1));
    }

    // Uniform in [0, 1) with 53 bits.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    bool Chance(double p) { return Unit() < p; }

    // Any random-access container (vectors, strings).
    template <class C>
    void Shuffle(C& items) {
        for (size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[Below(i)]);
        }
    }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t state_[4];
};

}  // namespace LevelTools
