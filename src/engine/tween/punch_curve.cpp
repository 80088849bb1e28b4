/*
 * Builds the punch as a sine, one half wave per swing, whose height shrinks linearly to zero.
 */
#include "engine/tween/punch_curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

OffsetCurve MakePunchCurve(Vector3 punch, float duration, int vibrato, float elasticity) {
  // Vibrato 10 over 0.5 seconds gives 5 swings.
  const int swings = std::max(1, static_cast<int>(std::lround(std::max(vibrato, 0) * std::max(duration, 0.0f))));
  const float back = std::clamp(elasticity, 0.0f, 1.0f);
  return [=](float t) {
    float wave = std::sin(Mathf::PI * static_cast<float>(swings) * t);
    if (wave < 0) wave *= back;
    return punch * (wave * (1 - t));
  };
}

}  // namespace Engine
