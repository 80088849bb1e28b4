#pragma once
#include <cstdint>

namespace Engine {

// Frame clock. Game time is scaled by timeScale (0 pauses gameplay); real time is not, so
// popups and effects can animate while the game is paused.
class Time {
 public:
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static double realtimeSinceStartup() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static int64_t frameCount() { return frameCount_; }
  // One hitch must not throw gameplay forward by seconds.
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;

 private:
  friend class World;
  static void Advance(float realDt);
  static void Reset();
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float timeScale_ = 1;
  static inline int64_t frameCount_ = 0;
};

}  // namespace Engine
