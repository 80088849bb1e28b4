#pragma once
#include "engine/tween/tween_handle.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class Transform;
}  // namespace Engine

namespace Sticker::UI {

// How popups and their parts appear and go away. Every animation runs on real time, so it
// plays while the game is paused, and each first stops the element's running animations
// (completing them when completeTween is set; fades never complete them). Each returns the
// started animation, to which callers may add a delay or their own start and completion
// actions without losing the element's activation or deactivation.
class UiAnimationExtensions {
 public:
  // Pops from `from` (uniform scale) to 1 with a strong overshoot; the element turns on
  // when the animation starts.
  static Engine::TweenHandle ScaleIn(Engine::Transform* transform, float duration, float from = 0,
                                     bool completeTween = false);
  // Shrinks to 0 with a wind-up; the element stays on.
  static Engine::TweenHandle ScaleOut(Engine::Transform* transform, float duration, bool completeTween = false);
  // As ScaleOut, then turns the element off.
  static Engine::TweenHandle ScaleOutDeactivate(Engine::Transform* transform, float duration,
                                                bool completeTween = false);

  // Images and texts: alpha from 0 up to targetOpacity, or down to 0.
  static Engine::TweenHandle FadeIn(Engine::Graphic* graphic, float targetOpacity, float duration);
  static Engine::TweenHandle FadeOut(Engine::Graphic* graphic, float duration);
  // Whole groups: opacity from 0 up to targetOpacity, or down to 0 and then off.
  static Engine::TweenHandle FadeIn(Engine::CanvasGroup* group, float targetOpacity, float duration);
  static Engine::TweenHandle FadeOutDeactivate(Engine::CanvasGroup* group, float duration);
};

}  // namespace Sticker::UI
