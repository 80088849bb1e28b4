/*
 * Forwards the board's mark requests to the scene's mark controller, looked up afresh at each
 * call, so a scene without one simply shows no marks.
 */
#include "playscreen/effects/board_effects_player.h"

#include <utility>

#include "playscreen/effects/mark_controller.h"

namespace Sticker {

// Without a controller the callback runs at once, inside this call, so a board that waits for the
// mark to end still goes on.
void BoardEffectsPlayer::SpawnCorrectMark(Engine::Vector3 worldPosition, std::function<void()> onComplete) {
  if (auto* marks = MarkController::Instance())
    marks->SpawnCorrect(worldPosition, std::move(onComplete));
  else if (onComplete)
    onComplete();
}

void BoardEffectsPlayer::SpawnIncorrectMark(Engine::Vector3 worldPosition) {
  if (auto* marks = MarkController::Instance()) marks->SpawnIncorrect(worldPosition);
}

void BoardEffectsPlayer::SetMarkSortingOrder(int order) {
  if (auto* marks = MarkController::Instance()) marks->SetSortingOrder(order);
}

void BoardEffectsPlayer::UpdateMarkSortingLayer(const std::string& sortingLayerName) {
  if (auto* marks = MarkController::Instance()) marks->UpdateSortingLayer(sortingLayerName);
}

// The callback runs before this returns, so the caller's own state must be ready before the call.
void BoardEffectsPlayer::SpawnAndMove(std::shared_ptr<Engine::Sprite>, Engine::Vector3, Engine::Vector3, int,
                                      std::function<void()> onComplete) {
  if (onComplete) onComplete();
}

void BoardEffectsPlayer::ShowSecretGift(Engine::Vector3, Engine::Vector2, int) {}

void BoardEffectsPlayer::CheckSecretGift(int) {}

}  // namespace Sticker
