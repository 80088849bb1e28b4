#pragma once
#include "platform/date_time.h"

namespace Platform {

// Where the game reads the time of day from. Daily rewards, timed events and saves ask this
// instead of the system so tests and `--now` runs can fix the date.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime UtcNow() const = 0;
  // The same instant in the player's local time, with its offset filled in.
  virtual DateTime LocalNow() const = 0;
};

}  // namespace Platform
