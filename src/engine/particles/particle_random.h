#pragma once
#include <cstdint>

namespace Engine {

// Small seeded generator (splitmix64) for particle effects: each emitter owns one, so an
// effect replays identically for a seed whatever else the game draws random numbers for.
class ParticleRandom {
 public:
  explicit ParticleRandom(uint64_t seed = 0) : state_(seed) {}
  void Seed(uint64_t seed) { state_ = seed; }

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  float Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  // [a, b) in either order; a when they are equal.
  float Range(float a, float b) { return a + (b - a) * Value(); }

 private:
  uint64_t state_;
};

}  // namespace Engine
