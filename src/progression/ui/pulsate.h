#pragma once
#include "engine/core/component.h"
#include "engine/tween/tween_sequence.h"

namespace Sticker::UI {

// Makes an element beat while it is on, to draw the eye to it: up to scaleMultiplier, back
// to 1, a rest, again. Runs on real time, so it beats on a paused game too; turning the
// element off (or destroying it) stops it.
class Pulsate : public Engine::Component {
 public:
  float scaleMultiplier = 1.15f;
  // Seconds to grow, and again to shrink back; 0 or less keeps the element still.
  float scaleDuration = 0.25f;
  // Seconds of rest before the next beat, on top of one scaleDuration.
  float nextPulseDelay = 0.25f;

  bool IsPulsing() const { return sequence_.IsActive(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::TweenSequence sequence_;
};

}  // namespace Sticker::UI
