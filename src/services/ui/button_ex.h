#pragma once
#include "engine/ui/button.h"

namespace Orvo::UI {

// The game's button: every press of an enabled one plays the click sound and tells the
// services controller which button it was (for the press feedback), then clicks as usual.
// Without a services controller it is a plain button.
class ButtonEx : public Engine::Button {
 public:
  void OnPointerClick(Engine::PointerEventData& data) override;
};

}  // namespace Orvo::UI
