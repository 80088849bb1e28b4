#pragma once
#include "engine/tween/offset_tween.h"

namespace Engine {

// A decaying swing: out along `punch`, back past the start by `elasticity` (0..1) of the
// swing, and so on, settling at zero. About `vibrato` swings per second, at least one.
OffsetCurve MakePunchCurve(Vector3 punch, float duration, int vibrato, float elasticity);

}  // namespace Engine
