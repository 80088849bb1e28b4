#pragma once
#include <functional>

#include "engine/tween/offset_tween.h"

namespace Engine {

// A jittery walk: about `vibrato` jumps per second (at least two), each roughly opposite the
// last, turned by up to `randomness` degrees, scaled per axis by `strength`, shrinking to
// nothing when `fadeOut`. `random` yields uniform numbers in [0, 1); the walk is drawn at
// once, so the same numbers give the same shake.
OffsetCurve MakeShakeCurve(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                           const std::function<float()>& random);

}  // namespace Engine
