// Random.cpp: xoshiro128** with splitmix64 seeding, and bias-free ranges over it.
#include "platform/services/Random.h"

#include <chrono>
#include <random>

namespace Platform {
namespace {

inline uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t EntropySeed() {
    uint64_t seed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed ^= (uint64_t{device()} << 32) ^ device();
    } catch (...) {
        // No entropy source: the clock alone still varies between runs.
    }
    return seed;
}

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never moves
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span fits 32 bits for any pair of ints. Lemire's multiply-shift with rejection: the
    // high word of x * span is uniform once the few low words below 2^32 mod span are redrawn.
    const auto span =
        static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - int64_t{minInclusive});
    uint64_t m = uint64_t{NextUInt()} * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = uint64_t{NextUInt()} * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(m >> 32));
}

float RandomGenerator::value() {
    // Both operands are exact in float and IEEE division rounds one way everywhere.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    // Separate statements keep compilers from fusing the multiply and add, which would change
    // the last bit on some targets.
    const float scaled = (maxInclusive - minInclusive) * value();
    return minInclusive + scaled;
}

RandomGenerator& Random::generator() {
    static RandomGenerator g(EntropySeed());
    return g;
}

}  // namespace Platform
