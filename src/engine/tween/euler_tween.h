#pragma once
#include "engine/core/math.h"
#include "engine/tween/value_tween.h"

namespace Engine {

enum class RotateMode {
  Fast,           // the shortest way round on each axis
  FastBeyond360,  // exactly the given angles, so 0 to 720 spins twice
};

// Rotation as euler angles in degrees.
class EulerTween : public ValueTween<Vector3> {
 public:
  EulerTween(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endDegrees, double duration,
             RotateMode mode)
      : ValueTween<Vector3>(std::move(getter), std::move(setter), endDegrees, duration), mode_(mode) {}

 protected:
  void AdjustEnds(Vector3& start, Vector3& end) const override;

 private:
  RotateMode mode_;
};

}  // namespace Engine
