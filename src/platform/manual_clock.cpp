/*
 * Keeps one UTC tick count and applies the offset only when local time is read, so changing the
 * offset leaves the instant alone.
 */
#include "platform/manual_clock.h"

#include <algorithm>
#include <cmath>

namespace Platform {

ManualClock::ManualClock(DateTime now, int utcOffsetMinutes) : utcOffsetMinutes_(utcOffsetMinutes) { Set(now); }

DateTime ManualClock::UtcNow() const { return DateTime::FromUtcTicks(utcTicks_); }

DateTime ManualClock::LocalNow() const { return DateTime::FromUtcTicks(utcTicks_, utcOffsetMinutes_); }

void ManualClock::Set(const DateTime& now) {
  utcTicks_ = std::clamp<int64_t>(now.UtcTicks(), 0, DateTime::kMaxTicks);
  // A fraction left from before the jump must not leak into the new time.
  pendingTicks_ = 0.0;
}

void ManualClock::Advance(double seconds) {
  if (!std::isfinite(seconds)) return;
  constexpr double kLimit = static_cast<double>(DateTime::kMaxTicks);
  const double ticks = std::clamp(seconds * static_cast<double>(DateTime::kTicksPerSecond) + pendingTicks_, -kLimit, kLimit);
  // The remainder is signed: 2.6 ticks move the clock by 3 and carry -0.4.
  const double whole = std::nearbyint(ticks);
  pendingTicks_ = ticks - whole;
  utcTicks_ = std::clamp<int64_t>(utcTicks_ + static_cast<int64_t>(whole), 0, DateTime::kMaxTicks);
}

}  // namespace Platform
