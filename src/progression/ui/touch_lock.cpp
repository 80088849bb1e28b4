/*
 * Keeps at most one lock installed: the first to call Install serves until its destructor clears
 * the pointer, and destroying another leaves it alone.
 */
#include "progression/ui/touch_lock.h"

namespace Sticker::UI {

TouchLock::~TouchLock() {
  if (current_ == this) current_ = nullptr;
}

void TouchLock::Install() {
  if (!current_) current_ = this;
}

}  // namespace Sticker::UI
