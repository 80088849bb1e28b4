#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tweens.h"

namespace Engine {

class Transform;

// Transform shortcuts. Each tween targets the transform (so KillTarget(transform) stops it)
// and is linked to its life: destroying the object kills the tween before it touches the
// transform again. A null transform gives a null handle.
TweenHandle DOMove(Transform* t, Vector3 end, float duration);
TweenHandle DOMoveX(Transform* t, float x, float duration);
TweenHandle DOMoveY(Transform* t, float y, float duration);
TweenHandle DOLocalMove(Transform* t, Vector3 end, float duration);
TweenHandle DOLocalMoveX(Transform* t, float x, float duration);
TweenHandle DOLocalMoveY(Transform* t, float y, float duration);
TweenHandle DOScale(Transform* t, Vector3 end, float duration);
TweenHandle DOScale(Transform* t, float end, float duration);
// Euler degrees.
TweenHandle DORotate(Transform* t, Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform* t, Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DORotateQuaternion(Transform* t, Quaternion end, float duration);
TweenHandle DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);
// Punches and shakes work on the local position, scale and rotation.
TweenHandle DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle DOPunchRotation(Transform* t, Vector3 punchDegrees, float duration, int vibrato = 10,
                            float elasticity = 1);
TweenHandle DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
TweenHandle DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
TweenHandle DOShakeRotation(Transform* t, float duration, Vector3 strengthDegrees, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
TweenHandle DOJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
TweenHandle DOLocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
TweenHandle DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);
TweenHandle DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                        PathType type = PathType::Linear);

}  // namespace Engine
