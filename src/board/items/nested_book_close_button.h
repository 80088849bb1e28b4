#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Sticker::Items {

// The button that closes an open nested book. It closes on a release only when the press
// began on it and the pointer never left it in between.
class NestedBookCloseButton : public Engine::Component {
 public:
  static constexpr float kRestScale = 1.3f;
  static constexpr float kPressedScale = 1.4f;
  static constexpr float kScaleDuration = 0.2f;

  void Interactable(bool value) { interactable_ = value; }
  bool IsInteractable() const { return interactable_; }
  bool IsMouseInside() const { return isMouseInside_; }

  // The pointer pressed on the button, moved off it, or was let go after pressing on it.
  void OnPress();
  void OnLeave();
  void OnRelease();

  // Raised by an accepted press, for the click sound.
  Engine::Event<> onPressed;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool interactable_ = true;
  bool isMouseInside_ = false;
  bool pointerOver_ = false;
  bool pressedHere_ = false;
};

}  // namespace Sticker::Items
