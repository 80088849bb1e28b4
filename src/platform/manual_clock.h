#pragma once
#include <cstdint>

#include "platform/clock.h"

namespace Platform {

// A clock that only moves when told to. Tests set and advance it by hand; a run started with
// `--now` sets it once and the runner advances it by each frame's real delta time, so the
// game starts at the chosen date and time still passes normally. Local time uses a fixed
// offset (UTC unless set) so such runs do not depend on the machine's time zone.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime now = DateTime::FromUnixSeconds(0), int utcOffsetMinutes = 0);

  DateTime UtcNow() const override;
  DateTime LocalNow() const override;

  // The instant is kept; the offset of `now` does not change the local offset.
  void Set(const DateTime& now);
  // Fractions of a tick are carried over, so many small frame steps add up exactly.
  void Advance(double seconds);
  void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }
  int UtcOffsetMinutes() const { return utcOffsetMinutes_; }

 private:
  int64_t utcTicks_ = 0;
  double pendingTicks_ = 0.0;
  int utcOffsetMinutes_ = 0;
};

}  // namespace Platform
