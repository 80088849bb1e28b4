/*
 * Builds and samples a keyframed curve. Every constructor and factory feeds its keys through
 * AddKey, which keeps them sorted with no two at the same time; Evaluate relies on that for its
 * binary search and its division.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With t0 == t1 the slope falls back to 0, and the second key then replaces the first, leaving a
  // constant v1.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns guarantee a key on both sides of time, so next is neither begin nor end and
  // span is above 0.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so span scales them to the 0..1 range of s. EaseInOut(0,
  // 0, 1, 10) at 0.25 gives h01 = 0.15625, hence 1.5625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Engine
