// Random.h: seedable random numbers that come out the same on every platform and compiler.
#pragma once

#include <cstdint>

namespace Platform {

// A small generator (xoshiro128**, seeded through splitmix64). Standard-library distributions
// differ between implementations, so ranges are computed here.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x2545F4914F6CDD1DULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // [minInclusive, maxExclusive); answers min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);
    float value();  // [0, 1]

private:
    uint32_t s_[4];
};

// The engine's shared generator.
class Random {
public:
    static void InitState(uint64_t seed) { generator().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) { return generator().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return generator().Range(minInclusive, maxInclusive); }
    static float value() { return generator().value(); }
    static RandomGenerator& generator();
};

}  // namespace Platform
