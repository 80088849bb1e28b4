/*
 * Passes each change of the held state on to the service controller as DisableInput or
 * EnableInput, if an instance exists.
 */
#include "board/input_hold.h"

#include "services/orvo_controller.h"

namespace Sticker {

void InputHold::Set(bool held) {
  if (held_ == held) return;
  held_ = held;
  auto* services = Orvo::OrvoController::Instance();
  if (!services) return;
  if (held)
    services->DisableInput();
  else
    services->EnableInput();
}

}  // namespace Sticker
