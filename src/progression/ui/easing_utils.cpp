/*
 * Blends between two values along a quadratic or a sine curve. At t = 0.5 EaseInQuad takes 10..20
 * to 12.5, while EaseInOutSine gives the exact middle, 15.
 */
#include "progression/ui/easing_utils.h"

#include <cmath>
#include <numbers>

#include "engine/core/math.h"

namespace Sticker::UI {

float EasingUtils::EaseInQuad(float start, float end, float t) {
  t = Engine::Mathf::Clamp01(t);
  return start + (end - start) * t * t;
}

float EasingUtils::EaseInOutSine(float start, float end, float t) {
  t = Engine::Mathf::Clamp01(t);
  return start + (end - start) * (-0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1));
}

}  // namespace Sticker::UI
