#include "engine/tween/euler_tween.h"

#include <cmath>

namespace Engine {

namespace {
// The end angle reached from `from` by turning at most half a circle.
float Nearest(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return from + d;
}
}  // namespace

void EulerTween::AdjustEnds(Vector3& start, Vector3& end) const {
  // A relative turn is meant literally: +360 is a full spin.
  if (mode_ != RotateMode::Fast || relative_) return;
  end = {Nearest(start.x, end.x), Nearest(start.y, end.y), Nearest(start.z, end.z)};
}

}  // namespace Engine
