/*
 * Reads the system time in whole milliseconds; local time is that same instant carrying the zone's
 * offset at that moment.
 */
#include "platform/system_clock.h"

#include <chrono>
#include <ctime>

namespace Platform {

DateTime SystemClock::UtcNow() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnixMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

DateTime SystemClock::LocalNow() const {
  const DateTime utc = UtcNow();
  const std::time_t seconds = static_cast<std::time_t>(utc.ToUnixSeconds());
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return utc;
  // tm_gmtoff is in seconds east of UTC, daylight saving included: 7200 gives 120 minutes.
  return utc.ToOffset(static_cast<int>(local.tm_gmtoff / 60));
}

}  // namespace Platform
