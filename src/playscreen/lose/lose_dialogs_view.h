#pragma once
#include "board/ports/lose_dialogs.h"

namespace Sticker {

// The game screen's revive and retry dialogs and the HUD's return, found or made in the
// scene when asked.
class LoseDialogsView final : public LoseDialogs {
 public:
  void ShowRevive(std::function<void()> onAccept, std::function<void()> onDecline) override;
  void ShowRetry(std::function<void()> onAccept, std::function<void()> onDecline) override;
  void BringHudBack(std::function<void()> onStart, std::function<void()> onComplete) override;
};

}  // namespace Sticker
