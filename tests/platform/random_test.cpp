/*
 * Pins the output of a seeded random generator and checks the limits of its ranges. Some cases
 * compare exact numbers, which fixes both the algorithm and how many raw draws each call uses up.
 * Others draw many values from a fixed seed and check bounds, coverage and evenness, so they give
 * the same result on each run. Integer ranges leave out the maximum, while float ranges may
 * include it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/random.h"

using Platform::Random;

// Saved boards and replays depend on these exact numbers; a change here breaks old seeds.
TEST(Random, SequenceIsPinnedForASeed) {
  Random zero(0);
  EXPECT_EQ(zero.NextUInt64(), 0x99ec5f36cb75f2b4ull);
  EXPECT_EQ(zero.NextUInt64(), 0xbf6e1f784956452aull);
  EXPECT_EQ(zero.NextUInt64(), 0x1a5f849d4933e6e0ull);
  EXPECT_EQ(zero.NextUInt64(), 0x6aa594f1262d2d2cull);

  Random seeded(20261223);
  EXPECT_EQ(seeded.NextUInt64(), 0xdb5e6ec9e632c7c1ull);
  EXPECT_EQ(seeded.NextUInt64(), 0x1018fdeaa6b3886eull);

  // A new generator for each kind of draw keeps these numbers independent of how many values the
  // checks above consumed.
  Random ranges(7);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(ranges.Range(0, 10));
  EXPECT_EQ(drawn, (std::vector<int>{2, 6, 0, 8, 9, 4, 0, 3}));

  Random values(7);
  EXPECT_FLOAT_EQ(values.Value(), 0.7005764663563052f);
  EXPECT_FLOAT_EQ(values.Value(), 0.2787512110919482f);
}

TEST(Random, ReseedingReplaysAndSeedsDiffer) {
  Random a(12345);
  std::vector<uint64_t> first;
  for (int i = 0; i < 16; ++i) first.push_back(a.NextUInt64());
  a.Seed(12345);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a.NextUInt64(), first[static_cast<size_t>(i)]);
  Random b(12346);
  EXPECT_NE(b.NextUInt64(), first[0]);
}

TEST(Random, IntRangeStaysInBoundsAndCoversEveryValue) {
  struct Case {
    int min, max;
  };
  // The widths include powers of two and others, a range with a single possible value, and both
  // ends of int.
  const Case cases[] = {{0, 1}, {0, 2}, {-5, 5}, {0, 7}, {100, 103}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
  Random random(99);
  for (const Case& c : cases) {
    // The maximum is excluded, so {-5, 5} has 10 values, and a draw of -5 is counted in slot 0 and
    // 4 in slot 9.
    const auto count = static_cast<size_t>(static_cast<int64_t>(c.max) - c.min);
    std::vector<int> seen(count, 0);
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[static_cast<size_t>(static_cast<int64_t>(v) - c.min)];
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << c.min << ".." << c.max;
  }
  for (int i = 0; i < 2000; ++i) {
    // This width is 2^32 - 1, which does not fit in an int, so Range has to compute it in a wider
    // or unsigned type.
    const int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
  // An empty or reversed range returns the minimum instead of dividing by a width of zero or less.
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, IntRangeIsEven) {
  Random random(2026);
  std::array<int, 10> buckets{};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) ++buckets[static_cast<size_t>(random.Range(0, 10))];
  for (int b : buckets) {
    // The expected count is 10000 per bucket and the limits are 9500 and 10500. One standard
    // deviation is about 95, so an even generator stays well inside.
    EXPECT_GT(b, kDraws / 10 * 95 / 100);
    EXPECT_LT(b, kDraws / 10 * 105 / 100);
  }
}

TEST(Random, FloatsStayInsideInclusiveBounds) {
  Random random(4);
  // Both start at the opposite end, so the first draw replaces them.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);

  struct Case {
    float min, max;
  };
  // The bounds may be equal or reversed. In the last case the width, 6e38, is above the largest
  // float, so a plain max - min would become infinity.
  const Case cases[] = {{-1.0f, 1.0f}, {2.5f, 2.5f}, {10.0f, -10.0f}, {1e-8f, 3e-8f}, {-3e38f, 3e38f}};
  for (const Case& c : cases) {
    const float lo = std::min(c.min, c.max);
    const float hi = std::max(c.min, c.max);
    for (int i = 0; i < 10000; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(Random, ShuffleIsAPinnedPermutation) {
  std::vector<int> items(20);
  std::iota(items.begin(), items.end(), 0);
  Random random(31);
  random.Shuffle(std::span<int>(items));
  EXPECT_EQ(items, (std::vector<int>{13, 3, 14, 11, 6, 4, 5, 10, 17, 1, 12, 19, 0, 2, 9, 8, 7, 16, 15, 18}));

  std::vector<int> one{7};
  random.Shuffle(std::span<int>(one));
  EXPECT_EQ(one, std::vector<int>{7});
  // An empty span must be accepted too; a loop bound of size - 1 would wrap around here.
  random.Shuffle(std::span<int>());
}
