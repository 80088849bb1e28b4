#pragma once
#include "engine/tween/tween_handle.h"

namespace Engine {
class Component;
}

namespace Sticker::UI {

// Plumbing shared by the popup animations. An animation that turns its element on or off
// runs as a small real-time sequence targeted at the element and linked to its life: killing
// the element's tweens stops it, and the on/off step is part of the timeline, so a caller's
// own OnStart or OnComplete adds to it instead of replacing it.
class ElementAnimation {
 public:
  // Stops the element's running animations, finishing them first when `complete`.
  static void Stop(const Engine::Component* element, bool complete);
  // Turns the element's object on as `tween` starts.
  static Engine::TweenHandle ActivateAtStart(Engine::Component* element, Engine::TweenHandle tween);
  // Turns the element's object off once `tween` has finished.
  static Engine::TweenHandle DeactivateAtEnd(Engine::Component* element, Engine::TweenHandle tween);
};

}  // namespace Sticker::UI
