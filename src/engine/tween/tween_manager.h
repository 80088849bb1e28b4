#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Engine {

class Tween;

// Owns every running tween and advances them once a frame. One per process.
class TweenManager {
 public:
  static TweenManager& Instance();

  // Drops every tween without running callbacks and restores the default random seed.
  void Reset();

  // Game-time tweens advance by gameDt (already scaled, so timeScale 0 holds them);
  // real-time tweens by realDt. Tweens created during this call wait for the next one;
  // a call from inside a tween callback is ignored.
  void Update(float gameDt, float realDt);

  // Each returns how many top-level tweens it affected; a sequence counts by its own target
  // and id, not those of the tweens inside it.
  int KillTarget(const void* target, bool complete = false);
  int CompleteTarget(const void* target);
  int KillById(int id, bool complete = false);
  int KillById(const std::string& id, bool complete = false);
  int KillAll(bool complete = false);
  // Top-level tweens that are playing (not paused, not finished).
  int PlayingCount() const;
  // Whether an unfinished tween (playing or paused) is on the target.
  bool IsTweening(const void* target) const;

  // Shakes draw their directions from this generator.
  void SetSeed(uint32_t seed) { random_.seed(seed); }
  // Uniform in [0, 1); the same on every platform for a given seed.
  float NextRandom();

  // Called by the factory functions.
  void Add(std::shared_ptr<Tween> tween);

 private:
  static constexpr uint32_t kDefaultSeed = 0x7357u;
  TweenManager() : random_(kDefaultSeed) {}
  template <class Fn>
  int ForEachLive(Fn fn);
  void Compact();

  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> pending_;  // created during Update
  std::mt19937 random_;
  bool updating_ = false;
};

}  // namespace Engine
