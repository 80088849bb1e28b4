/*
 * Expands a seed into four state words and draws every number from that one stream. Integer ranges
 * go through Below and float ranges through Value, so adding, dropping or reordering calls changes
 * all later results for the same seed.
 */
#include "platform/random.h"

#include <algorithm>
#include <bit>

namespace Platform {

namespace {

// Advances `x` in place, so repeated calls with one variable give successive words.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) {
  // splitmix64 never yields four zero words, which would lock xoshiro at zero.
  for (uint64_t& word : state_) word = SplitMix64(seed);
}

uint64_t Random::NextUInt64() {
  const uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 45);
  return result;
}

uint64_t Random::Below(uint64_t bound) {
  // Returns without drawing, so the stream does not move.
  if (bound <= 1) return 0;
  // Masking and redrawing stays unbiased and needs fewer than two draws on average.
  const uint64_t mask = std::bit_ceil(bound) - 1;
  // For a bound of 6 the mask is 7, and draws of 6 or 7 are thrown away.
  while (true) {
    const uint64_t x = NextUInt64() & mask;
    if (x < bound) return x;
  }
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since the span between distant ints overflows int.
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
  constexpr float kScale = 1.0f / 16777215.0f;
  // The top 24 bits fit a float exactly; 16777215 scales to 1.
  return static_cast<float>(NextUInt64() >> 40) * kScale;
}

float Random::Range(float min, float maxInclusive) {
  const float lo = std::min(min, maxInclusive);
  const float hi = std::max(min, maxInclusive);
  const double t = static_cast<double>(Value());
  const double value = static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t;
  // Rounding to float could step just past a bound.
  return std::clamp(static_cast<float>(value), lo, hi);
}

}  // namespace Platform
