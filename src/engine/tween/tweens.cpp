/*
 * Builds each kind of tween, hands it to the TweenManager and returns a handle to it. The
 * factories differ in the tween class and curve they construct; registration runs through Start,
 * except for sequences, which need a typed handle. Getters and setters are moved into the tween
 * and not called by these functions.
 */
#include "engine/tween/tweens.h"

#include "engine/tween/jump_tween.h"
#include "engine/tween/offset_tween.h"
#include "engine/tween/punch_curve.h"
#include "engine/tween/shake_curve.h"
#include "engine/tween/value_tween.h"

namespace Engine::Tweens {

namespace {

// Registers a tween and returns a handle that is given a weak reference, so dropping the handle
// leaves the tween running with the manager as its owner.
template <class T>
TweenHandle Start(std::shared_ptr<T> tween) {
  // Taken first, because the move below empties `tween`.
  std::weak_ptr<Tween> weak = tween;
  TweenManager::Instance().Add(std::move(tween));
  return TweenHandle(std::move(weak));
}

// T comes from the arguments, which is how each To overload selects the TweenLerp, TweenAdd and
// TweenRepeat for its type.
template <class T>
TweenHandle Value(TweenGetter<T> getter, TweenSetter<T> setter, T endValue, float duration) {
  return Start(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration));
}

// Shakes draw from the manager's one generator, so the directions a shake gets depend on the seed
// and on how many numbers were drawn before. The lambda holds a reference, which requires the
// manager to outlive the curve.
OffsetCurve ShakeCurve(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  TweenManager& manager = TweenManager::Instance();
  return MakeShakeCurve(duration, strength, vibrato, randomness, fadeOut, [&manager] { return manager.NextRandom(); });
}

}  // namespace

TweenHandle To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration) {
  return Value(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 endValue, float duration) {
  return Value(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue, float duration) {
  return Value(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration) {
  return Value(std::move(getter), std::move(setter), endValue, duration);
}

// An end 270 degrees away plays as 90 degrees the other way, since SlerpUnclamped takes the
// shorter arc.
TweenHandle To(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Quaternion endValue,
               float duration) {
  return Value(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle ToEuler(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endDegrees, float duration,
                    RotateMode mode) {
  return Start(std::make_shared<EulerTween>(std::move(getter), std::move(setter), endDegrees, duration, mode));
}

// Start would return a plain TweenHandle, so registration is repeated here to keep the
// SequenceTween type that the building calls need. The sequence is added empty and filled through
// the handle before it first runs.
TweenSequence Sequence() {
  auto sequence = std::make_shared<SequenceTween>();
  std::weak_ptr<SequenceTween> weak = sequence;
  TweenManager::Instance().Add(std::move(sequence));
  return TweenSequence(std::move(weak));
}

TweenHandle Punch(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch, float duration,
                  int vibrato, float elasticity) {
  // The curve and the tween get the same duration; they have to match for the swing to have
  // settled when the tween ends.
  return Start(std::make_shared<OffsetTween<Vector3>>(std::move(getter), std::move(setter),
                                                       MakePunchCurve(punch, duration, vibrato, elasticity), duration));
}

TweenHandle PunchRotation(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Vector3 punchDegrees,
                          float duration, int vibrato, float elasticity) {
  return Start(std::make_shared<OffsetTween<Quaternion>>(
      std::move(getter), std::move(setter), MakePunchCurve(punchDegrees, duration, vibrato, elasticity), duration));
}

TweenHandle Shake(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, float duration, Vector3 strength,
                  int vibrato, float randomness, bool fadeOut) {
  return Start(std::make_shared<OffsetTween<Vector3>>(
      std::move(getter), std::move(setter), ShakeCurve(duration, strength, vibrato, randomness, fadeOut), duration));
}

TweenHandle ShakeRotation(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, float duration,
                          Vector3 strengthDegrees, int vibrato, float randomness, bool fadeOut) {
  return Start(std::make_shared<OffsetTween<Quaternion>>(
      std::move(getter), std::move(setter), ShakeCurve(duration, strengthDegrees, vibrato, randomness, fadeOut),
      duration));
}

TweenHandle Jump(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue, float jumpPower,
                 int numJumps, float duration) {
  return Start(
      std::make_shared<JumpTween>(std::move(getter), std::move(setter), endValue, jumpPower, numJumps, duration));
}

TweenHandle Path(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, std::vector<Vector3> waypoints,
                 float duration, PathType type) {
  return Start(
      std::make_shared<PathTween>(std::move(getter), std::move(setter), std::move(waypoints), duration, type));
}

}  // namespace Engine::Tweens
