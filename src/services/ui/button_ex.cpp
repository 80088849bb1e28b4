/*
 * A press of an interactable button goes to the controller first, sound and then transform, and
 * Button handles the click after that.
 */
#include "services/ui/button_ex.h"

#include "services/orvo_controller.h"

namespace Orvo::UI {

void ButtonEx::OnPointerClick(Engine::PointerEventData& data) {
  if (isActiveAndEnabled() && IsInteractable()) {
    if (OrvoController* services = OrvoController::Instance()) {
      services->PlayClickSound();
      services->onButtonExClicked.Invoke(transform());
    }
  }
  Button::OnPointerClick(data);
}

}  // namespace Orvo::UI
