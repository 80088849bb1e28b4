/*
 * Builds ready-made tweens for a Transform. Each function pairs a getter and a setter for one
 * property, hands them to a Tweens factory and passes the result through Bind. A null transform
 * gives an empty handle before anything is created. The closures hold the raw pointer, so the link
 * that Bind adds is what ties a tween to the transform's lifetime.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/transform.h"

namespace Engine {

namespace {

// Dereferences t, so callers must check for null first. Every tween made here has to pass through
// it, or its closures would have no tie to the transform's life token.
TweenHandle Bind(Transform* t, TweenHandle h) { return h.SetTarget(t).SetLink(t->LifeToken()); }

// The position is read when the getter is called, not when it is made, so a tween starts from
// wherever the transform is at that moment.
TweenGetter<Vector3> WorldPosition(Transform* t) {
  return [t] { return t->position(); };
}
TweenSetter<Vector3> SetWorldPosition(Transform* t) {
  return [t](Vector3 p) { t->SetPosition(p); };
}
TweenGetter<Vector3> LocalPosition(Transform* t) {
  return [t] { return t->localPosition(); };
}
TweenSetter<Vector3> SetLocalPosition(Transform* t) {
  return [t](Vector3 p) { t->SetLocalPosition(p); };
}
TweenGetter<Vector3> LocalScale(Transform* t) {
  return [t] { return t->localScale(); };
}
TweenSetter<Vector3> SetLocalScale(Transform* t) {
  return [t](Vector3 s) { t->SetLocalScale(s); };
}
// Shared by the local quaternion tween and by the rotation punches and shakes, which work on
// quaternions rather than on euler angles.
TweenGetter<Quaternion> LocalRotation(Transform* t) {
  return [t] { return t->localRotation(); };
}
TweenSetter<Quaternion> SetLocalRotation(Transform* t) {
  return [t](Quaternion q) { t->SetLocalRotation(q); };
}

}  // namespace

TweenHandle DOMove(Transform* t, Vector3 end, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::To(WorldPosition(t), SetWorldPosition(t), end, duration));
}

// Animates one number and leaves the other axes to others, so it can run beside DOMoveY on the
// same transform.
TweenHandle DOMoveX(Transform* t, float x, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::To([t] { return t->position().x; },
                            [t](float v) {
                              // The position is read afresh on every write; keeping y and z from
                              // the start would undo changes made to them meanwhile.
                              Vector3 p = t->position();
                              p.x = v;
                              t->SetPosition(p);
                            },
                            x, duration));
}

TweenHandle DOMoveY(Transform* t, float y, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::To([t] { return t->position().y; },
                            [t](float v) {
                              // Read again here too, so that x and z keep their current values.
                              Vector3 p = t->position();
                              p.y = v;
                              t->SetPosition(p);
                            },
                            y, duration));
}

TweenHandle DOLocalMove(Transform* t, Vector3 end, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::To(LocalPosition(t), SetLocalPosition(t), end, duration));
}

// The one-axis scheme of DOMoveX, applied to the local position.
TweenHandle DOLocalMoveX(Transform* t, float x, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::To([t] { return t->localPosition().x; },
                            [t](float v) {
                              Vector3 p = t->localPosition();
                              p.x = v;
                              t->SetLocalPosition(p);
                            },
                            x, duration));
}

TweenHandle DOLocalMoveY(Transform* t, float y, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::To([t] { return t->localPosition().y; },
                            [t](float v) {
                              // Only y is replaced; x and z are whatever the transform holds at
                              // this moment.
                              Vector3 p = t->localPosition();
                              p.y = v;
                              t->SetLocalPosition(p);
                            },
                            y, duration));
}

TweenHandle DOScale(Transform* t, Vector3 end, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::To(LocalScale(t), SetLocalScale(t), end, duration));
}

// Scales all axes to the same value, so 2 becomes {2, 2, 2}. The null check is left to the
// overload it calls.
TweenHandle DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }

// Works on euler angles read back from the world rotation, so the start may be another set of
// angles than the one last assigned. With RotateMode::Fast, a start of 350 and an end of 10 become
// 350 to 370, a turn of 20 degrees instead of 340 the other way.
TweenHandle DORotate(Transform* t, Vector3 endDegrees, float duration, RotateMode mode) {
  if (!t) return {};
  return Bind(t, Tweens::ToEuler([t] { return t->rotation().eulerAngles(); },
                                 [t](Vector3 e) { t->SetRotation(Quaternion::Euler(e)); }, endDegrees, duration,
                                 mode));
}

TweenHandle DOLocalRotate(Transform* t, Vector3 endDegrees, float duration, RotateMode mode) {
  if (!t) return {};
  return Bind(t, Tweens::ToEuler([t] { return t->localEulerAngles(); },
                                 [t](Vector3 e) { t->SetLocalEulerAngles(e); }, endDegrees, duration, mode));
}

// Takes a quaternion as its end, which describes an orientation and not a number of turns. For
// full spins use DORotate with RotateMode::FastBeyond360.
TweenHandle DORotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::To([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration));
}

TweenHandle DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::To(LocalRotation(t), SetLocalRotation(t), end, duration));
}

// Acts on the local position, so a parent can keep moving during the punch. The tween writes its
// captured start plus an offset, so other changes to the local position in that time are
// overwritten.
TweenHandle DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!t) return {};
  return Bind(t, Tweens::Punch(LocalPosition(t), SetLocalPosition(t), punch, duration, vibrato, elasticity));
}

// The punch is added to the scale, not multiplied: a scale of 1 with a punch of 0.2 stays below
// 1.2.
TweenHandle DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!t) return {};
  return Bind(t, Tweens::Punch(LocalScale(t), SetLocalScale(t), punch, duration, vibrato, elasticity));
}

// The offset is turned into a quaternion and multiplied on the right of the start rotation, so it
// turns about the transform's own axes.
TweenHandle DOPunchRotation(Transform* t, Vector3 punchDegrees, float duration, int vibrato, float elasticity) {
  if (!t) return {};
  return Bind(t, Tweens::PunchRotation(LocalRotation(t), SetLocalRotation(t), punchDegrees, duration, vibrato,
                                       elasticity));
}

// A strength with z = 0 makes the shake curve pick its directions in the xy plane only.
TweenHandle DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  if (!t) return {};
  return Bind(t, Tweens::Shake(LocalPosition(t), SetLocalPosition(t), duration, strength, vibrato, randomness,
                               fadeOut));
}

// The axes do not shake in step, so even an equal strength on all three distorts the proportions
// while it runs.
TweenHandle DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
  if (!t) return {};
  return Bind(t, Tweens::Shake(LocalScale(t), SetLocalScale(t), duration, strength, vibrato, randomness, fadeOut));
}

// Strength is per axis: {0, 0, 15} tilts about z alone, by at most 15 degrees each way.
TweenHandle DOShakeRotation(Transform* t, float duration, Vector3 strengthDegrees, int vibrato, float randomness,
                            bool fadeOut) {
  if (!t) return {};
  return Bind(t, Tweens::ShakeRotation(LocalRotation(t), SetLocalRotation(t), duration, strengthDegrees, vibrato,
                                       randomness, fadeOut));
}

// The hops rise along world y, and a numJumps below 1 counts as one hop.
TweenHandle DOJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::Jump(WorldPosition(t), SetWorldPosition(t), end, jumpPower, numJumps, duration));
}

// Here the hops rise along local y, so a tilted parent tilts them as well.
TweenHandle DOLocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
  if (!t) return {};
  return Bind(t, Tweens::Jump(LocalPosition(t), SetLocalPosition(t), end, jumpPower, numJumps, duration));
}

// The waypoints leave out the starting point, because the path adds the current position as its
// first knot. The list is taken by value and moved on, so the caller's own vector is not changed.
TweenHandle DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type) {
  if (!t) return {};
  return Bind(t, Tweens::Path(WorldPosition(t), SetWorldPosition(t), std::move(waypoints), duration, type));
}

// Both the waypoints and the captured start are local positions, so the whole path moves along
// with the parent.
TweenHandle DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type) {
  if (!t) return {};
  return Bind(t, Tweens::Path(LocalPosition(t), SetLocalPosition(t), std::move(waypoints), duration, type));
}

}  // namespace Engine
