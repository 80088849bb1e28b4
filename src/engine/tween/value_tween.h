#pragma once
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Engine {

// Plays a property from its start value to an end value through a getter/setter pair.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(TweenGetter<T> getter, TweenSetter<T> setter, T endValue, double duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endArg_(endValue) {}

  void ApplyFrom() override;
  // Retargets the tween and plays its full duration again towards `endValue`; with
  // `snapStartValue` it starts from where the property is now instead of the old start.
  void ChangeEndValue(T endValue, bool snapStartValue);

 protected:
  void CaptureStart() override;
  void Render(int pass, double passTime, bool entering) override;
  // Lets a subclass adjust the pair once both ends are known.
  virtual void AdjustEnds(T& start, T& end) const { (void)start; (void)end; }

 private:
  TweenGetter<T> getter_;
  TweenSetter<T> setter_;
  T endArg_;
  T start_{};
  T end_{};
  bool fromApplied_ = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;
extern template class ValueTween<Quaternion>;

}  // namespace Engine
