#pragma once

namespace Sticker {

// The game time left before the next ad break is tried. It runs only in play (not while a
// window is open over the level or another feature holds it) and, once run out, stays out
// so that every frame tries again until an ad break can start.
class AdBreakCountdown {
 public:
  // Going to the background leaves at least this much, so the player is back in the game
  // before an ad break starts.
  static constexpr float kAfterBackground = 1;

  void Reset(float seconds) { seconds_ = seconds; }
  // One frame: `dt` seconds of game time pass unless the countdown is held. True when it
  // ran and is below 0, i.e. an ad break should be tried now.
  bool Tick(float dt, bool held);
  void OnBackground();
  float Seconds() const { return seconds_; }
  // Never reset in this run (or reset to 0).
  bool IsZero() const { return seconds_ == 0; }

 private:
  float seconds_ = 0;
};

}  // namespace Sticker
