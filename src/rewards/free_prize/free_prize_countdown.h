#pragma once
#include <cstdint>
#include <string>

namespace Sticker {

// The free prize's 24-hour cycle as a number of seconds left, and how it reads.
class FreePrizeCountdown {
 public:
  static constexpr float CycleSeconds = 86400;

  // The countdown restored from the stored pair: the stored value less the whole seconds
  // since it was written, kept within [0, CycleSeconds] so a clock set back never shows more
  // than a full day (and a clock far ahead just ends the cycle).
  static float Loaded(float storedCountdown, int64_t storedTimestamp, int64_t nowSeconds);
  // "HH:MM:SS" of the whole seconds left; "24:00:00" for a full cycle.
  static std::string Formatted(float seconds);
};

}  // namespace Sticker
