#pragma once
#include <initializer_list>
#include <vector>

namespace Engine {

// One point of a curve. The tangents are slopes (value per unit of time) on either side.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

// A value over time drawn through keyframes, smooth (cubic Hermite) between neighbours.
// Before the first key it holds the first value, after the last key the last one; with no
// keys it is 0. Keys are kept in time order; a key at a time already used replaces it.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Leaves and arrives flat, so it starts and ends slowly.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  // Returns the index the key ended up at.
  int AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
