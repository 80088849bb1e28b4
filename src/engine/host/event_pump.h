#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace Engine {

// What the window's system events amounted to since the last poll.
struct PumpResult {
  bool quit = false;
  bool pauseChanged = false;
  bool paused = false;
  // F11 or Alt+Enter.
  bool toggleFullscreen = false;
  // The window needs drawing again (uncovered, resized, shown).
  bool exposed = false;
  // Any event at all came, so the player may be doing something.
  bool activity = false;
};

// Turns the window's SDL events into the input system's pointer stream and keyboard, and
// into app pause/quit notices. Mouse and touch both become pointers; the wheel becomes
// pinch. Points are mapped from the window's points into the game's box in drawable pixels.
class EventPump {
 public:
  // `windowId` filters events to the game's window.
  explicit EventPump(uint32_t windowId) : windowId_(windowId) {}
  PumpResult Poll();
  // A window point p lands on game pixel p * scale - boxOrigin.
  void SetMapping(Vector2 scale, Vector2 boxOrigin) {
    scale_ = scale;
    origin_ = boxOrigin;
  }
  Vector2 Map(float x, float y) const { return {x * scale_.x - origin_.x, y * scale_.y - origin_.y}; }
  // The window is minimised or hidden: nothing it draws can be seen.
  bool hidden() const { return hidden_; }
  // Sleeps until an event comes or `ms` milliseconds pass, leaving the event for Poll.
  static void WaitForEvents(int ms);

 private:
  uint32_t windowId_;
  Vector2 scale_{1, 1};
  Vector2 origin_{0, 0};
  bool paused_ = false;
  bool hidden_ = false;
  bool mouseDown_ = false;
};

}  // namespace Engine
