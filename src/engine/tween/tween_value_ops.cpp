/*
 * Does the quaternion arithmetic behind rotation tweens: blending past either end and raising a
 * rotation to a power.
 */
#include "engine/tween/tween_value_ops.h"

#include <cmath>

namespace Engine {

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float d = Quaternion::Dot(a, b);
  // q and -q are the same rotation; flipping b takes the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Here sin(theta) nears zero, so the divisions below would lose precision.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(std::fmin(d, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion QuaternionPow(const Quaternion& q, float power) {
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  if (len < 1e-7f) return Quaternion::identity();
  // Scales the half angle: 90 degrees (half 45) to the power 3 gives half 135, a 270-degree turn.
  float half = std::atan2(len, q.w) * power;
  float s = std::sin(half) / len;
  return {q.x * s, q.y * s, q.z * s, std::cos(half)};
}

}  // namespace Engine
