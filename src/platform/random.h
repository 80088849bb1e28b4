#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace Platform {

// Seeded generator (xoshiro256**, seeded through splitmix64). Every method is defined here
// bit for bit, unlike the std distributions, so a seed replays the same board and the same
// rewards on every machine and standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t NextUInt64();
  // [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, maxInclusive], either order of the bounds.
  float Range(float min, float maxInclusive);
  // [0, 1], both ends included, in steps of 1/(2^24 - 1).
  float Value();
  // Uniform in [0, bound); 0 when bound is 0.
  uint64_t Below(uint64_t bound);

  // Fisher-Yates, drawing from this generator.
  template <class T>
  void Shuffle(std::span<T> items) {
    for (size_t i = items.size(); i > 1; --i) {
      using std::swap;
      swap(items[i - 1], items[static_cast<size_t>(Below(i))]);
    }
  }

 private:
  uint64_t state_[4];
};

}  // namespace Platform
