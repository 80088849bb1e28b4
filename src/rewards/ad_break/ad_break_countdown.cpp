/*
 * Counts down to below zero, not to zero: 0.5 left and a dt of 0.5 gives false, and the next
 * unheld frame with time passing gives true.
 */
#include "rewards/ad_break/ad_break_countdown.h"

namespace Sticker {

bool AdBreakCountdown::Tick(float dt, bool held) {
  if (held) return false;
  seconds_ -= dt;
  return seconds_ < 0;
}

void AdBreakCountdown::OnBackground() {
  if (seconds_ < kAfterBackground) seconds_ = kAfterBackground;
}

}  // namespace Sticker
