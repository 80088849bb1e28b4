#pragma once
#include <cstddef>
#include <deque>

#include "platform/clock.h"
#include "platform/haptics.h"

namespace Platform {

struct HapticEvent {
  DateTime at;
  HapticKind kind;
  float strength;
  double durationSeconds;
};

// Keeps a log of vibrations instead of driving a motor: desktops have none, and tests
// check which feedback the game asked for and when.
class RecordingHaptics final : public Haptics {
 public:
  // Only the newest events are kept, so a long session cannot grow the log without bound.
  static constexpr size_t kMaxEvents = 1024;

  explicit RecordingHaptics(const Clock& clock) : clock_(clock) {}

  void Vibrate(HapticKind kind, float strength, double durationSeconds) override;
  const std::deque<HapticEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  const Clock& clock_;
  std::deque<HapticEvent> events_;
};

}  // namespace Platform
