/*
 * Moves a point along the straight line at the eased progress and lifts y by a parabola per hop.
 */
#include "engine/tween/jump_tween.h"

#include <cmath>

#include "engine/tween/tween_value_ops.h"

namespace Engine {

void JumpTween::CaptureStart() {
  start_ = getter_();
  end_ = relative_ ? start_ + endArg_ : endArg_;
}

void JumpTween::Render(int pass, double passTime, bool entering) {
  (void)entering;
  float t = EasedProgress(LocalTime(pass, passTime));
  Vector3 p = TweenLerp(start_, end_, t);
  if (t > 0 && t < 1) {
    float hops = t * static_cast<float>(jumps_);
    float f = hops - std::floor(hops);
    // 4f(1 - f) peaks at 1: two hops at t = 0.25 give f = 0.5.
    p.y += power_ * 4 * f * (1 - f);
  }
  setter_(TweenRepeat(start_, end_, p, IncrementSteps(pass)));
}

}  // namespace Engine
