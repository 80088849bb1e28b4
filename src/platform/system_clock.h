#pragma once
#include "platform/clock.h"

namespace Platform {

// The machine's real time and time zone.
class SystemClock final : public Clock {
 public:
  DateTime UtcNow() const override;
  DateTime LocalNow() const override;
};

}  // namespace Platform
