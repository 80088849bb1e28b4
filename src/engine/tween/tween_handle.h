#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Engine {

class TweenHandle;
class TweenSequence;

// What game code keeps of a tween. The manager owns the tween; the handle only watches it,
// so it is safe to hold past the tween's end: once the tween is killed (or finished and
// auto-killed) every call does nothing and IsActive() is false. Default-constructed handles
// are null and behave the same way. Options return the handle so they chain:
//   Tweens::To(get, set, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f);
template <class Self>
class BasicTweenHandle {
 public:
  // Without parameters each ease uses its own defaults (overshoot 1.70158, amplitude 1).
  // The default ease is OutQuad for tweens and Linear for sequences.
  Self& SetEase(Ease ease);
  Self& SetEase(Ease ease, float overshootOrAmplitude);
  Self& SetEase(Ease ease, float overshootOrAmplitude, float period);
  Self& SetEase(EaseCurve curve);
  Self& SetDelay(float seconds);
  // loops = -1 repeats forever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true);
  // Plays from the given value to the current one. Jumps to the given value at once; call
  // SetRelative first for a start offset from the current value.
  Self& From();
  // With auto-kill off a finished tween stays alive for Restart, Rewind and PlayBackwards.
  Self& SetAutoKill(bool autoKill = true);
  Self& SetTarget(const void* target);
  Self& SetId(int id);
  Self& SetId(std::string id);
  // true: advance by real (unscaled) time, so it plays while the game is paused.
  Self& SetUpdate(bool realTime);
  Self& SetUpdateRealTime(bool realTime = true) { return SetUpdate(realTime); }
  // Once `lifetime` expires the tween is killed, with no callbacks, before it next touches
  // its target.
  Self& SetLink(std::weak_ptr<const void> lifetime);
  Self& OnStart(TweenCallback fn);
  Self& OnUpdate(TweenCallback fn);
  Self& OnStepComplete(TweenCallback fn);
  Self& OnComplete(TweenCallback fn);
  Self& OnKill(TweenCallback fn);

  // Control. Tweens inside a sequence are played by it and ignore these.
  void Play() const;
  void Pause() const;
  void PlayForward() const;
  void PlayBackwards() const;
  void Restart(bool includeDelay = true) const;
  // Back to the start values, paused.
  void Rewind() const;
  // Jumps to the end and runs OnComplete (once); a tween looping forever ends its pass.
  void Complete() const;
  void Kill(bool complete = false) const;

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  int CompletedLoops() const;
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;
  explicit operator bool() const { return IsActive(); }

 protected:
  BasicTweenHandle() = default;
  explicit BasicTweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
  std::shared_ptr<Tween> Lock() const;

 private:
  friend class TweenSequence;
  Self& self() { return static_cast<Self&>(*this); }

  std::weak_ptr<Tween> tween_;
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : BasicTweenHandle(std::move(tween)) {}

  // Retargets a property tween of the same value type and plays its full duration again
  // (keeping its playing state); `snapStartValue` starts it from the current value.
  void ChangeEndValue(float endValue, bool snapStartValue = false) const;
  void ChangeEndValue(Vector2 endValue, bool snapStartValue = false) const;
  void ChangeEndValue(Vector3 endValue, bool snapStartValue = false) const;
  void ChangeEndValue(Color endValue, bool snapStartValue = false) const;
  void ChangeEndValue(Quaternion endValue, bool snapStartValue = false) const;

 private:
  template <class T>
  void ChangeEnd(T endValue, bool snapStartValue) const;
};

extern template class BasicTweenHandle<TweenHandle>;

}  // namespace Engine
