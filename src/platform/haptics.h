#pragma once

namespace Platform {

enum class HapticKind { Light, Medium, Heavy, Selection, Success, Warning, Failure };

// Short vibrations as feedback for taps, placed stickers and finished pages.
class Haptics {
 public:
  virtual ~Haptics() = default;
  // strength in [0, 1]; durationSeconds >= 0 (both clamped).
  virtual void Vibrate(HapticKind kind, float strength, double durationSeconds) = 0;
};

}  // namespace Platform
