/*
 * Remaps a value linearly between ranges: 15 from [10, 20] onto [0, 100] gives 50.
 */
#include "playscreen/camera/math_utils.h"

#include <algorithm>

namespace Sticker {

float MathUtils::Map(float aValue, float aMin, float aMax, float bMin, float bMax) {
  const float t = aMin == aMax ? 0.0f : std::clamp((aValue - aMin) / (aMax - aMin), 0.0f, 1.0f);
  return bMin + (bMax - bMin) * t;
}

}  // namespace Sticker
