#pragma once
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Engine {

// Normalised time in, offset from the start value out; zero at both ends.
using OffsetCurve = std::function<Vector3(float)>;

// Punches and shakes: the property wanders around its start value along a curve and comes
// back to exactly that value. For rotations the offset is euler degrees on top of the start.
template <class T>
class OffsetTween : public Tween {
 public:
  OffsetTween(TweenGetter<T> getter, TweenSetter<T> setter, OffsetCurve curve, double duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), curve_(std::move(curve)) {}

 protected:
  void CaptureStart() override { start_ = getter_(); }
  void Render(int pass, double passTime, bool entering) override;

 private:
  TweenGetter<T> getter_;
  TweenSetter<T> setter_;
  OffsetCurve curve_;
  T start_{};
};

extern template class OffsetTween<Vector3>;
extern template class OffsetTween<Quaternion>;

}  // namespace Engine
