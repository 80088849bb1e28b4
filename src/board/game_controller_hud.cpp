/*
 * Sends the home button to the menu and keeps the list of owners that hold touch input locked.
 */
#include <algorithm>

#include "board/game_controller.h"
#include "playscreen/hud/in_game_ui_controller.h"

namespace Sticker {

void GameController::SubscribeHud() {
  if (auto* hud = InGameUIController::Instance()) hud->onButtonHomeClicked.Subscribe(this, [this] { GoToMenu(); });
}

// Each owner is listed once, so repeated locks need one unlock.
void GameController::LockTouchStickerInput(const void* owner) {
  if (std::find(touchStickerInputOwners_.begin(), touchStickerInputOwners_.end(), owner) ==
      touchStickerInputOwners_.end())
    touchStickerInputOwners_.push_back(owner);
}

void GameController::UnlockTouchStickerInput(const void* owner) {
  std::erase(touchStickerInputOwners_, owner);
}

}  // namespace Sticker
