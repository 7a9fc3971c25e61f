// Random.h: seedable random numbers that come out the same on every platform and compiler.
//
// The generator is xoshiro128** seeded through splitmix64, and the ranges are computed here
// rather than by standard-library distributions, whose results differ between library
// implementations. A seed therefore names one sequence everywhere; tests and bots rely on it.
#pragma once

#include <cstdint>

namespace Platform {

// One stream of numbers. Code that wants its own sequence (a worker thread, a level generator)
// holds one of these; it is not safe to share one between threads.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x2545F4914F6CDD1DULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // Uniform in [minInclusive, maxExclusive), without modulo bias; answers minInclusive when
    // the range is empty (maxExclusive <= minInclusive).
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends reachable (24-bit steps).
    float value();

private:
    uint32_t s_[4];
};

// The engine's shared generator, for the main thread. Until InitState is called it is seeded
// from the system's entropy, so play differs between runs; tests and bots seed it.
class Random {
public:
    static void InitState(uint64_t seed) { generator().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return generator().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return generator().Range(minInclusive, maxInclusive);
    }
    static float value() { return generator().value(); }
    static RandomGenerator& generator();
};

}  // namespace Platform
