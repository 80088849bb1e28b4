#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace Engine {
class CanvasGroup;
class Transform;
}  // namespace Engine

namespace Orvo::UI {

// The full-screen fade that covers scene changes and account resets. ShowFade covers the
// screen, HideFade uncovers it; each ramps over a quarter of a second of real time, frame by
// frame, so it runs while the game is paused. At most one of each runs at a time.
class FadeController : public Engine::Component {
 public:
  // Opacity gained or lost per second of real time.
  static constexpr float RampSpeed = 4;

  // Builds a full-screen fade of `color` on its own screen-space canvas at `sortOrder`
  // under `parent` (null for a root object). It starts off.
  static FadeController* Create(Engine::Transform* parent, int sortOrder, Engine::Color color = Engine::Color::black());

  // The fading group; when unset, the one on this object.
  void SetCanvasGroup(Engine::CanvasGroup* group);
  Engine::CanvasGroup* canvasGroup() const;

  // After delayInFrames frames, covers the screen and runs action. Touches are caught from
  // now on. A cover already under way carries on with its own action and this one is dropped.
  void ShowFade(std::function<void()> action, int delayInFrames = 0);
  // After delayInFrames frames, uncovers the screen, runs action and turns the fade off.
  // Touches pass from now on. Nothing at all (action included) when the fade is off.
  void HideFade(std::function<void()> action, int delayInFrames = 0);

  bool IsShowing() const { return showCoroutine_.IsRunning(); }
  bool IsHiding() const { return hideCoroutine_.IsRunning(); }

 private:
  Engine::Routine FadeInSequence(std::function<void()> action, int delayInFrames);
  Engine::Routine FadeOutSequence(std::function<void()> action, int delayInFrames);

  Engine::Weak<Engine::CanvasGroup> canvasGroup_;
  Engine::SequenceHandle showCoroutine_;
  Engine::SequenceHandle hideCoroutine_;
};

}  // namespace Orvo::UI
