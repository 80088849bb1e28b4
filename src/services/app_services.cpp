/*
 * Holds the one pointer through which screens reach the app: the first to install keeps it until
 * its destructor clears it.
 */
#include "services/app_services.h"

#include "engine/core/log.h"

namespace Orvo {

DisplaySwitches AppServices::CurrentDisplay() { return current_ ? current_->Display() : DisplaySwitches{}; }

AppServices::~AppServices() {
  // An app that was refused must not clear the pointer of the installed one.
  if (current_ == this) current_ = nullptr;
}

void AppServices::Install() {
  if (current_ && current_ != this) {
    Engine::Log::Error("Only one app can serve the screens.");
    return;
  }
  current_ = this;
}

}  // namespace Orvo
