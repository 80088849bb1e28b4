/*
 * Turns a stored countdown and its age into seconds left, and seconds into clock text.
 */
#include "rewards/free_prize/free_prize_countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Sticker {

float FreePrizeCountdown::Loaded(float storedCountdown, int64_t storedTimestamp, int64_t nowSeconds) {
  // NaN would pass through the clamp; 0 ends the cycle instead.
  if (!std::isfinite(storedCountdown)) return 0;
  const double left = static_cast<double>(storedCountdown) - static_cast<double>(nowSeconds - storedTimestamp);
  return static_cast<float>(std::clamp(left, 0.0, static_cast<double>(CycleSeconds)));
}

std::string FreePrizeCountdown::Formatted(float seconds) {
  // Tested first because the clamp below stops at 86399, or 23:59:59. 3725.8 reads 01:02:05.
  if (seconds == CycleSeconds) return "24:00:00";
  const double clamped = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, 86399.0) : 0.0;
  const int whole = static_cast<int>(clamped);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

}  // namespace Sticker
