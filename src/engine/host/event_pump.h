#pragma once
#include <cstdint>

namespace Engine {

// What the window's system events amounted to since the last poll.
struct PumpResult {
  bool quit = false;
  bool pauseChanged = false;
  bool paused = false;
};

// Turns the window's SDL events into the input system's pointer stream and into app
// pause/quit notices. Mouse and touch both become pointers; the wheel becomes pinch.
class EventPump {
 public:
  // `windowId` filters events to the game's window; `scaleX/Y` map window points to
  // drawable pixels on high-density screens.
  explicit EventPump(uint32_t windowId) : windowId_(windowId) {}
  PumpResult Poll();
  void SetPixelScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }

 private:
  uint32_t windowId_;
  float scaleX_ = 1, scaleY_ = 1;
  bool paused_ = false;
  bool mouseDown_ = false;
};

}  // namespace Engine
