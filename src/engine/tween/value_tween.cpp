/*
 * Captures a property's start and end values, then blends between them on each render and writes
 * the result through the setter. The ends are set when the tween starts, or earlier by ApplyFrom,
 * and ChangeEndValue can replace them mid-run.
 */
#include "engine/tween/value_tween.h"

#include "engine/tween/tween_value_ops.h"

namespace Engine {

template <class T>
void ValueTween<T>::CaptureStart() {
  // Both ends are already set, and the getter would now read back the applied start.
  if (fromApplied_) return;
  start_ = getter_();
  end_ = relative_ ? TweenAdd(start_, endArg_) : endArg_;
  AdjustEnds(start_, end_);
}

template <class T>
void ValueTween<T>::ApplyFrom() {
  if (IsNested() || started_ || !IsActive()) return;
  if (LinkExpired()) {
    KillSilently();
    return;
  }
  T now = getter_();
  // The argument is where a from-tween begins: with the property at 5 and a relative 3, it plays
  // from 8 to 5.
  start_ = relative_ ? TweenAdd(now, endArg_) : endArg_;
  end_ = now;
  AdjustEnds(start_, end_);
  fromApplied_ = true;
  // Shown at once so nothing flashes at the end value during a delay.
  setter_(start_);
}

template <class T>
void ValueTween<T>::ChangeEndValue(T endValue, bool snapStartValue) {
  if (IsNested() || !IsActive()) return;
  // Keeps the tween alive if the getter drops its last other reference.
  std::shared_ptr<Tween> keep = shared_from_this();
  if (LinkExpired()) {
    KillSilently();
    return;
  }
  endArg_ = endValue;
  if (!started_) return;
  if (snapStartValue) start_ = getter_();
  // The getter is caller code and may have killed this tween.
  if (!IsActive()) return;
  end_ = relative_ ? TweenAdd(start_, endValue) : endValue;
  AdjustEnds(start_, end_);
  RestartPasses();
}

template <class T>
void ValueTween<T>::Render(int pass, double passTime, bool entering) {
  (void)entering;
  T value = TweenLerp(start_, end_, EasedProgress(LocalTime(pass, passTime)));
  // TweenRepeat shifts by whole loops: from 0 to 10, value 4 with 2 steps writes 24.
  setter_(TweenRepeat(start_, end_, value, IncrementSteps(pass)));
}

template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;
template class ValueTween<Quaternion>;

}  // namespace Engine
