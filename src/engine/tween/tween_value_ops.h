#pragma once
#include "engine/core/math.h"

namespace Engine {

// How each tweenable type blends, adds and repeats. Positions, sizes and colours are plain
// vectors; rotations compose and blend along the sphere.
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return a + (b - a) * t;
}
template <class T>
T TweenAdd(const T& base, const T& offset) {
  return base + offset;
}
// The value `steps` whole loops further on, for incremental loops.
template <class T>
T TweenRepeat(const T& start, const T& end, const T& value, int steps) {
  return steps == 0 ? value : value + (end - start) * static_cast<float>(steps);
}

// Unlike Quaternion::Slerp this does not clamp t, so Back and Elastic eases overshoot.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// The rotation applied `power` times (any real power).
Quaternion QuaternionPow(const Quaternion& q, float power);

template <>
inline Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return SlerpUnclamped(a, b, t);
}
template <>
inline Quaternion TweenAdd(const Quaternion& base, const Quaternion& offset) {
  return base * offset;
}
template <>
inline Quaternion TweenRepeat(const Quaternion& start, const Quaternion& end, const Quaternion& value, int steps) {
  if (steps == 0) return value;
  return QuaternionPow(end * start.Inverse(), static_cast<float>(steps)) * value;
}

}  // namespace Engine
