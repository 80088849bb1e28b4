#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace BookGen {

// xoshiro256** seeded through SplitMix64: the same seed gives the same books on every machine,
// which the standard distributions do not promise.
class Rng {
 public:
  explicit Rng(uint64_t seed);

  uint64_t Next();
  double Uniform();  // [0, 1)
  double Uniform(double lo, double hi);
  int Int(int lo, int hi);  // inclusive
  bool Chance(double p) { return Uniform() < p; }

  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(Int(0, static_cast<int>(i) - 1))]);
  }

  // Stable seeds derived from names and numbers, so each mode and level gets its own stream.
  static uint64_t Mix(uint64_t a, uint64_t b);
  static uint64_t Hash(std::string_view text);

 private:
  uint64_t s_[4];
};

}  // namespace BookGen
