/*
 * Runs an endless scale sequence while the component is enabled. With the default values one round
 * lasts 0.25 + 0.25 + 0.25 = 0.75 seconds. Loop clears the previous sequence first, so enabling
 * again never leaves two beats running.
 */
#include "progression/ui/pulsate.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "progression/ui/animation_sequences.h"

namespace Sticker::UI {

using namespace Engine;

void Pulsate::OnEnable() {
  if (scaleDuration <= 0) return;
  AnimationSequences::Loop(sequence_);
  // One beat: grow, shrink back, rest.
  sequence_.Append(DOScale(transform(), scaleMultiplier, scaleDuration).SetEase(Ease::OutSine))
      .Append(DOScale(transform(), 1.0f, scaleDuration).SetEase(Ease::OutCubic))
      .AppendInterval(nextPulseDelay)
      .SetLink(LifeToken());
}

void Pulsate::OnDisable() { AnimationSequences::Clear(sequence_); }

}  // namespace Sticker::UI
