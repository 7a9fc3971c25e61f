// RandomTest.cpp: one sequence per seed on every platform, ranges that hold their ends, and no
// bias towards part of a range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "platform/services/Random.h"

using namespace Platform;

namespace {

TEST(RandomTest, ASeedNamesOneSequence) {
    // These numbers are the generator's contract: a level shuffled with seed 42 must come out
    // the same on every machine and compiler. Changing them breaks saved seeds.
    RandomGenerator g(42);
    std::vector<uint32_t> raw;
    for (int i = 0; i < 4; ++i) raw.push_back(g.NextUInt());
    EXPECT_EQ(raw, (std::vector<uint32_t>{0x69E85A2Au, 0xF843FAD0u, 0x0105185Fu, 0x8A1F1EA6u}));
    RandomGenerator h(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(h.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{41, 96, 0, 53, 65, 59, 68, 52}));
    EXPECT_EQ(h.Range(-1.0f, 1.0f), 0.661295056f);
}

TEST(RandomTest, SameSeedSameSequenceAndTheSharedGeneratorFollowsIt) {
    RandomGenerator a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 50; ++i) {
        sa.push_back(a.Range(0, 10));
        sb.push_back(b.Range(0, 10));
        sc.push_back(c.Range(0, 10));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);

    Random::InitState(7);
    std::vector<int> shared;
    for (int i = 0; i < 20; ++i) shared.push_back(Random::Range(0, 1000));
    RandomGenerator seven(7);
    std::vector<int> own;
    for (int i = 0; i < 20; ++i) own.push_back(seven.Range(0, 1000));
    EXPECT_EQ(shared, own);
}

TEST(RandomTest, RangesHoldTheirEnds) {
    RandomGenerator g(1);
    EXPECT_EQ(g.Range(5, 5), 5);  // empty range answers its minimum
    EXPECT_EQ(g.Range(5, -3), 5);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(g.Range(3, 4), 3);
        const int wide = g.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const int negative = g.Range(-10, -5);
        EXPECT_GE(negative, -10);
        EXPECT_LT(negative, -5);
        const float f = g.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        const float v = g.value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(g.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, EveryValueOfARangeIsEquallyLikely) {
    // A range that does not divide 2^32 is where modulo-style reductions lean.
    RandomGenerator g(2024);
    constexpr int kDraws = 70'000;
    std::array<int, 7> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(g.Range(0, 7))];
    for (int count : counts) {
        EXPECT_GT(count, kDraws / 7 * 95 / 100);
        EXPECT_LT(count, kDraws / 7 * 105 / 100);
    }
    // Floats spread over the whole interval.
    std::array<int, 4> quarters{};
    for (int i = 0; i < kDraws; ++i)
        ++quarters[std::min<size_t>(3, static_cast<size_t>(g.value() * 4))];
    for (int count : quarters) EXPECT_GT(count, kDraws / 4 * 95 / 100);
}

}  // namespace
