/*
 * Cleans each request, stamps it with the clock's UTC time and drops the oldest event once the log
 * is over its limit.
 */
#include "platform/recording_haptics.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void RecordingHaptics::Vibrate(HapticKind kind, float strength, double durationSeconds) {
  // NaN is tested first because clamp would let it through.
  strength = std::isnan(strength) ? 0.0f : std::clamp(strength, 0.0f, 1.0f);
  durationSeconds = std::isnan(durationSeconds) ? 0.0 : std::max(durationSeconds, 0.0);
  events_.push_back({clock_.UtcNow(), kind, strength, durationSeconds});
  if (events_.size() > kMaxEvents) events_.pop_front();
}

}  // namespace Platform
