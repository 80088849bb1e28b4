/*
 * Connects the home button to the menu and keeps the list of owners locking sticker touch input,
 * each listed once.
 */
#include <algorithm>

#include "board/game_controller.h"
#include "board/ports/hud_view.h"

namespace Sticker {

void GameController::SubscribeHud() {
  if (ports.hud) ports.hud->OnHomeClicked(this, [this] { GoToMenu(); });
}

void GameController::LockTouchStickerInput(const void* owner) {
  if (std::find(touchStickerInputOwners_.begin(), touchStickerInputOwners_.end(), owner) ==
      touchStickerInputOwners_.end())
    touchStickerInputOwners_.push_back(owner);
}

// After completion this adds no lock and returns false.
bool GameController::Hold(const void* owner) {
  if (hasSimulationCompleted_) return false;
  LockTouchStickerInput(owner);
  return true;
}

// An owner that is not listed changes nothing.
void GameController::UnlockTouchStickerInput(const void* owner) {
  std::erase(touchStickerInputOwners_, owner);
}

}  // namespace Sticker
