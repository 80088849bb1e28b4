/*
 * Starts the scale and fade animations of popups, stopping the element's earlier ones first. Those
 * that switch the element on or off go through ElementAnimation, which puts them on real time; the
 * plain ones set real time themselves.
 */
#include "progression/ui/ui_animation_extensions.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"
#include "progression/ui/element_animation.h"

namespace Sticker::UI {

using namespace Engine;

namespace {
// On the standard back curve an overshoot of 2 carries a pop from 0 up to about 1.13 before it
// settles at 1; ScaleOut swells by the same amount before shrinking.
constexpr float kBackOvershoot = 2;
}  // namespace

TweenHandle UiAnimationExtensions::ScaleIn(Transform* transform, float duration, float from, bool completeTween) {
  if (!transform) return {};
  ElementAnimation::Stop(transform, completeTween);
  // Set right away rather than when the tween starts, so the element already has its small scale
  // when it is turned on, even after a delay.
  transform->SetLocalScale(Vector3::one() * from);
  return ElementAnimation::ActivateAtStart(
      transform, DOScale(transform, 1.0f, duration).SetEase(Ease::OutBack, kBackOvershoot));
}

TweenHandle UiAnimationExtensions::ScaleOut(Transform* transform, float duration, bool completeTween) {
  if (!transform) return {};
  ElementAnimation::Stop(transform, completeTween);
  // No sequence is needed as nothing is switched off, so the caller gets the bare tween.
  return DOScale(transform, 0.0f, duration).SetEase(Ease::InBack, kBackOvershoot).SetUpdate(true);
}

TweenHandle UiAnimationExtensions::ScaleOutDeactivate(Transform* transform, float duration, bool completeTween) {
  if (!transform) return {};
  ElementAnimation::Stop(transform, completeTween);
  return ElementAnimation::DeactivateAtEnd(
      transform, DOScale(transform, 0.0f, duration).SetEase(Ease::InBack, kBackOvershoot));
}

TweenHandle UiAnimationExtensions::FadeIn(Graphic* graphic, float targetOpacity, float duration) {
  if (!graphic) return {};
  ElementAnimation::Stop(graphic, false);
  // An opaque graphic blinks out here and fades back in; the fade does not continue from the alpha
  // it had.
  graphic->SetAlpha(0);
  return DOFade(graphic, targetOpacity, duration).SetUpdate(true);
}

TweenHandle UiAnimationExtensions::FadeOut(Graphic* graphic, float duration) {
  if (!graphic) return {};
  ElementAnimation::Stop(graphic, false);
  return DOFade(graphic, 0, duration).SetUpdate(true);
}

TweenHandle UiAnimationExtensions::FadeIn(CanvasGroup* group, float targetOpacity, float duration) {
  if (!group) return {};
  ElementAnimation::Stop(group, false);
  group->alpha = 0;
  return DOFade(group, targetOpacity, duration).SetUpdate(true);
}

TweenHandle UiAnimationExtensions::FadeOutDeactivate(CanvasGroup* group, float duration) {
  if (!group) return {};
  ElementAnimation::Stop(group, false);
  // The group's object goes off only after the fade, so a fade that is stopped early leaves it on.
  return ElementAnimation::DeactivateAtEnd(group, DOFade(group, 0, duration));
}

}  // namespace Sticker::UI
