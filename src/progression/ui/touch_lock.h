#pragma once

namespace Sticker::UI {

// What a HUD widget holds off while a finger is on it: the board's taps. The level in play
// installs itself for as long as it lives, so the widgets need nothing of the board.
class TouchLock {
 public:
  // The installed lock, or null when no level plays.
  static TouchLock* Current() { return current_; }

  // False when there is nothing to hold off (the level is won).
  virtual bool Hold(const void* owner) = 0;
  virtual void Release(const void* owner) = 0;

 protected:
  TouchLock() = default;
  ~TouchLock();
  TouchLock(const TouchLock&) = delete;
  TouchLock& operator=(const TouchLock&) = delete;
  // Only one lock serves at a time; a second one is not installed.
  void Install();

 private:
  static inline TouchLock* current_ = nullptr;
};

}  // namespace Sticker::UI
