/*
 * Manages the life of a sequence held by a caller and starts the elastic entrance of an element.
 * Loop builds on Initialize, which builds on Clear, so a replay ends the old sequence before a new
 * one takes its place in the caller's variable.
 */
#include "progression/ui/animation_sequences.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "progression/ui/element_animation.h"

namespace Sticker::UI {

using namespace Engine;

namespace {
constexpr float kElasticAmplitude = 0.01f;
}  // namespace

void AnimationSequences::Clear(TweenSequence& sequence) {
  if (sequence.IsActive()) sequence.Kill(false);
  sequence = {};
}

void AnimationSequences::Initialize(TweenSequence& sequence) {
  Clear(sequence);
  sequence = Tweens::Sequence();
  sequence.SetUpdate(true);
}

void AnimationSequences::Loop(TweenSequence& sequence) {
  Initialize(sequence);
  sequence.SetLoops(-1).SetAutoKill(false);
}

TweenHandle AnimationSequences::ElasticIn(Transform* transform, float duration, float from, bool completeTween) {
  if (!transform) return {};
  // The old animations must end before the scale is set: finishing one afterwards could overwrite
  // the starting scale.
  ElementAnimation::Stop(transform, completeTween);
  transform->SetLocalScale(Vector3::one() * from);
  return ElementAnimation::ActivateAtStart(
      transform, DOScale(transform, 1.0f, duration).SetEase(Ease::OutElastic, kElasticAmplitude));
}

}  // namespace Sticker::UI
