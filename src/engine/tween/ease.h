#pragma once
#include <functional>

namespace Engine {

// The standard easing curves. Evaluate maps normalised time [0, 1] to progress; every curve
// returns exactly 0 at t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot in between).
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// A hand-made curve: normalised time in, progress out (a designer's wobble, a hold-then-snap).
using EaseCurve = std::function<float(float)>;

inline constexpr float kDefaultBackOvershoot = 1.70158f;

// Back curves read overshootOrAmplitude as the overshoot; elastic curves read it as the
// amplitude (below 1 behaves as 1) and use period (0 picks 0.3 for In/Out, 0.45 for InOut).
// The other curves ignore both.
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period = 0);
// Same with each curve's own defaults: overshoot 1.70158, amplitude 1, default period.
float Evaluate(Ease ease, float t);
float DefaultOvershootOrAmplitude(Ease ease);

}  // namespace Engine
