#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Sticker {

// A board sprite that can be pressed: a press on the collider of its object fires onClick,
// unless it is not interactable or, with isCheckOverLayerMask, a UI widget on one of the
// layers in layerMask lies over the press.
class ClickableSprite : public Engine::Component {
 public:
  bool interactable = true;
  bool isCheckOverLayerMask = false;
  int layerMask = 0;
  Engine::Event<> onClick;

  // Fires onClick whatever the state.
  void OnClick() { onClick.Invoke(); }

 protected:
  void Update() override;
  void OnDestroy() override { onClick.Clear(); }

 private:
  bool IsCoveredByUI() const;
};

}  // namespace Sticker
