/*
 * Draws a random walk once, as a table of offsets, and returns a function that only interpolates
 * in it. Playback therefore uses no random numbers and gives the same offset for the same time.
 */
#include "engine/tween/shake_curve.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// Uniform height plus uniform angle spreads the directions evenly over the sphere. The max guards
// the root against rounding below zero.
Vector3 RandomUnit(const std::function<float()>& random) {
  float z = random() * 2 - 1;
  float angle = random() * 2 * Mathf::PI;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// A unit vector at right angles to `v`, in a random direction around it.
Vector3 RandomPerpendicular(Vector3 v, const std::function<float()>& random) {
  Vector3 u = RandomUnit(random);
  Vector3 p = u - v * Vector3::Dot(u, v);
  // If u is almost parallel to v, nothing usable is left, so an axis well away from v is crossed
  // with it instead.
  if (p.SqrLength() < 1e-6f) p = Vector3::Cross(v, std::fabs(v.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
  return p.Normalized();
}

}  // namespace

OffsetCurve MakeShakeCurve(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                           const std::function<float()>& random) {
  // Vibrato 10 over 1.5 seconds gives 15 steps. At least two are needed to have a point between
  // the ends.
  const int steps = std::max(2, static_cast<int>(std::lround(std::max(vibrato, 0) * std::max(duration, 0.0f))));
  const float spread = std::clamp(randomness, 0.0f, 180.0f) * Mathf::Deg2Rad;
  // A flat shake (no depth) stays in the plane so every jump counts on screen.
  const bool flat = strength.z == 0;
  std::vector<Vector3> points(static_cast<size_t>(steps) + 1);
  float angle = random() * 2 * Mathf::PI;
  Vector3 dir = flat ? Vector3{std::cos(angle), std::sin(angle), 0} : RandomUnit(random);
  for (int i = 1; i < steps; ++i) {
    if (i > 1) {
      float turn = (random() * 2 - 1) * spread;
      if (flat) {
        // Half a turn reverses the direction, and the random turn then varies it.
        angle += Mathf::PI + turn;
        dir = {std::cos(angle), std::sin(angle), 0};
      } else {
        Vector3 away = -dir;
        dir = (away * std::cos(turn) + RandomPerpendicular(away, random) * std::sin(turn)).Normalized();
      }
    }
    // With 4 steps the amplitudes are 0.75, 0.5 and 0.25.
    float amplitude = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(steps) : 1;
    points[static_cast<size_t>(i)] = Vector3::Scale(dir, strength) * amplitude;
  }
  return [points = std::move(points), steps](float t) {
    float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(steps);
    // At t = 1, x equals steps; the cap keeps i + 1 inside the table.
    int i = std::min(static_cast<int>(x), steps - 1);
    return Vector3::LerpUnclamped(points[static_cast<size_t>(i)], points[static_cast<size_t>(i) + 1],
                                  x - static_cast<float>(i));
  };
}

}  // namespace Engine
