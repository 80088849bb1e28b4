#pragma once
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Engine {

// Travels from the start to `end` in `numJumps` hops that rise `jumpPower` above the
// straight line (on y).
class JumpTween : public Tween {
 public:
  JumpTween(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 end, float jumpPower, int numJumps,
            double duration)
      : Tween(duration),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        endArg_(end),
        power_(jumpPower),
        jumps_(numJumps < 1 ? 1 : numJumps) {}

 protected:
  void CaptureStart() override;
  void Render(int pass, double passTime, bool entering) override;

 private:
  TweenGetter<Vector3> getter_;
  TweenSetter<Vector3> setter_;
  Vector3 endArg_;
  float power_;
  int jumps_;
  Vector3 start_, end_;
};

}  // namespace Engine
