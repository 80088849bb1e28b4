#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace Engine {

// Mouse and touches as one pointer stream. The window (or a test) feeds raw events whenever
// they arrive; once per frame, at the input phase, they are latched into the state below so
// that every reader in the frame sees the same thing. A press and release that both arrive
// between two frames still show as a press on one frame and a release on the next.
class Input {
 public:
  static void FeedPointerDown(int id, Vector2 screenPx);
  static void FeedPointerMove(int id, Vector2 screenPx);
  static void FeedPointerUp(int id, Vector2 screenPx);
  // The system took the pointer away (focus lost, gesture stolen).
  static void FeedPointerCancel(int id);
  // Positive delta is away from the user (zoom in), one notch per unit.
  static void FeedWheel(float delta, Vector2 at);

  // Pressed pointers this frame, including those that ended this frame, in press order.
  static int touchCount() { return static_cast<int>(touches_.size()); }
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches() { return touches_; }
  // Events wait for the next frame's latch.
  static bool Pending() { return !queue_.empty(); }

  // Button 0 is "any pointer is pressed"; there are no other buttons.
  static bool GetMouseButtonDown(int button) { return button == 0 && pressedThisFrame_; }
  static bool GetMouseButton(int button) { return button == 0 && held_; }
  static bool GetMouseButtonUp(int button) { return button == 0 && releasedThisFrame_; }
  // The first pressed pointer, or wherever a pointer was last seen.
  static Vector2 mousePosition() { return mousePosition_; }
  // True once a pointer has moved without being pressed (a desktop mouse that can hover).
  static bool mouseHovering() { return hovering_; }

  // Scale factor this frame: the change in distance between two touches, or the wheel
  // (wheelZoomFactor per notch). 1 when nobody pinches.
  static float pinchDelta() { return pinchDelta_; }
  static Vector2 pinchCenter() { return pinchCenter_; }
  static float wheelDelta() { return wheelDelta_; }
  // Where the pointer was when the wheel last turned.
  static Vector2 wheelPosition() { return wheelPosition_; }

  // When false, only the first pointer pressed is seen until it lifts.
  static inline bool multiTouchEnabled = true;
  static inline float wheelZoomFactor = 1.1f;

  // Latches what arrived since the last frame. Runs once per frame at the input phase; safe
  // to call again in the same frame (readers that run earlier in that phase call it).
  static void LatchFrame();
  // Latches unconditionally: for tools and tests that run without a world.
  static void Latch();
  // Forgets every pointer and queued event and restores the defaults.
  static void Reset();

 private:
  enum class Kind { Down, Move, Up, Cancel, Wheel };
  struct Raw {
    Kind kind;
    int id;
    Vector2 position;
    float wheel;
  };
  static void Queue(Raw raw);
  static void EnsureHooked();
  static Touch* FindTouch(int id);

  static inline std::vector<Raw> queue_;
  static inline std::vector<Touch> touches_;
  static inline std::vector<int> ignored_;  // pressed while multi-touch was off
  static inline bool held_ = false;
  static inline bool pressedThisFrame_ = false;
  static inline bool releasedThisFrame_ = false;
  static inline bool hovering_ = false;
  static inline Vector2 mousePosition_;
  static inline float pinchDelta_ = 1;
  static inline Vector2 pinchCenter_;
  static inline float wheelDelta_ = 0;
  static inline Vector2 wheelPosition_;
  static inline int64_t latchedFrame_ = -1;
};

}  // namespace Engine
