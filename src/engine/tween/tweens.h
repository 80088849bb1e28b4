#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/euler_tween.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_sequence.h"

namespace Engine::Tweens {

// Creates tweens; each starts playing on the next TweenManager::Update. The getter is read
// when the tween starts (after its delay), so chained tweens pick up where the last ended.
TweenHandle To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration);
TweenHandle To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 endValue, float duration);
TweenHandle To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue, float duration);
TweenHandle To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration);
// Rotations turn along the shortest arc.
TweenHandle To(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Quaternion endValue, float duration);
// Euler angles in degrees; see RotateMode.
TweenHandle ToEuler(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);

TweenSequence Sequence();

// Swings around the start value along `punch` and settles back on it exactly.
TweenHandle Punch(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch, float duration,
                  int vibrato = 10, float elasticity = 1);
// The same for a rotation, with the punch in euler degrees.
TweenHandle PunchRotation(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Vector3 punchDegrees,
                          float duration, int vibrato = 10, float elasticity = 1);
// Jitters around the start value (directions from the manager's seeded generator) and ends
// on it exactly. randomness is in degrees (0..180).
TweenHandle Shake(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, float duration, Vector3 strength,
                  int vibrato = 10, float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, float duration,
                          Vector3 strengthDegrees, int vibrato = 10, float randomness = 90, bool fadeOut = true);
TweenHandle Jump(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue, float jumpPower,
                 int numJumps, float duration);
TweenHandle Path(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, std::vector<Vector3> waypoints,
                 float duration, PathType type = PathType::Linear);

}  // namespace Engine::Tweens
