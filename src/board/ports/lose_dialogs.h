#pragma once
#include <functional>

namespace Sticker {

// The screens a lost level offers its way on through: the revive (once per level) and the
// retry, each with an accept (a rewarded ad) and a decline, and the HUD's return after a
// revive.
class LoseDialogs {
 public:
  virtual void ShowRevive(std::function<void()> onAccept, std::function<void()> onDecline) = 0;
  virtual void ShowRetry(std::function<void()> onAccept, std::function<void()> onDecline) = 0;
  // The powerup buttons come back and the HUD slides in; onStart as it starts, onComplete
  // once it is in.
  virtual void BringHudBack(std::function<void()> onStart, std::function<void()> onComplete) = 0;

 protected:
  ~LoseDialogs() = default;
};

}  // namespace Sticker
