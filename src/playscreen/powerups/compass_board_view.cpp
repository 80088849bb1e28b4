/*
 * Passes the board's compass calls on to the scene's CompassController, looked up afresh on each
 * call so that no pointer to it is kept here. Ensure creates the controller when there is none;
 * without one the other calls do nothing and IsPaused answers false.
 */
#include "playscreen/powerups/compass_board_view.h"

#include "playscreen/powerups/compass_controller.h"

namespace Sticker {

void CompassBoardView::Ensure(Engine::Transform* parent) {
  if (!CompassController::Instance()) CompassController::Create(parent);
}

void CompassBoardView::FollowSticker(Items::StickerSlot* sticker) {
  if (auto* compass = CompassController::Instance()) compass->FollowSticker(sticker);
}

void CompassBoardView::DisableCompass() {
  if (auto* compass = CompassController::Instance()) compass->DisableCompass();
}

void CompassBoardView::Pause() {
  if (auto* compass = CompassController::Instance()) compass->Pause();
}

void CompassBoardView::Unpause() {
  if (auto* compass = CompassController::Instance()) compass->Unpause();
}

bool CompassBoardView::IsPaused() const {
  auto* compass = CompassController::Instance();
  return compass && compass->IsPaused();
}

}  // namespace Sticker
