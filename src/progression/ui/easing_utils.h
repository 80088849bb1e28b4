#pragma once

namespace Sticker::UI {

// Plain easing for values driven by hand (progress bars, counters), not by the tween library.
// t is clamped to 0..1.
class EasingUtils {
 public:
  static float EaseInQuad(float start, float end, float t);
  static float EaseInOutSine(float start, float end, float t);
};

}  // namespace Sticker::UI
