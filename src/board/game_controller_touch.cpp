/*
 * Turns a tap on the board into the opening of a nested book. HandleTouchSticker polls the mouse
 * state and decides on release whether the press counts as a tap; GetTouchedSticker then finds the
 * topmost sticker piece under the point and opens the book its slot leads to. The two share no
 * state but preventNestedBookOpened_, which belongs to a single press and is cleared when that
 * press ends.
 */
#include <array>

#include "board/game_controller.h"
#include "board/items/book.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "board/ports/board_feedback.h"
#include "board/ports/camera_rig.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"

namespace Sticker {

void GameController::HandleTouchSticker() {
  if (!isTouchStickerInputEnabled_ || IsTouchStickerInputLocked()) {
    // A press begun before the input was locked must not affect the first one after it.
    preventNestedBookOpened_ = false;
    return;
  }
  // The mark outlives the book: if this press closes the open book, its release still cannot open
  // another.
  if (Engine::Input::GetMouseButtonDown(0) && currentNestedBook_) preventNestedBookOpened_ = true;
  if (ports.camera && ports.camera->IsDragging()) preventNestedBookOpened_ = true;
  if (!Engine::Input::GetMouseButtonUp(0)) return;
  const Engine::Vector2 at = Engine::Input::mousePosition();
  // Any widget of the HUD takes the release, the tray included; the camera's touch surface
  // behind them is no widget.
  const int surface = ports.camera ? ports.camera->TouchSurfaceLayer() : -1;
  // With surface layer 5 the mask is every bit except 32; without a camera or layer it is all
  // bits.
  const int notSurface = surface >= 0 ? ~static_cast<int>(1u << surface) : ~0;
  const bool overUI = Engine::EventSystem::Get().IsPointerOverUI(at, notSurface);
  if (!overUI && !preventNestedBookOpened_ && currentGameMechanicMode_ == GameMechanicMode::Normal)
    GetTouchedSticker(GetInputPosition(at));
  // Every release ends the press, so a drag that ended over the tray cannot swallow the next tap.
  preventNestedBookOpened_ = false;
}

void GameController::GetTouchedSticker(Engine::Vector3 worldPoint) {
  std::array<Engine::Collider2D*, OverlapResultsSize> overlapResults{};
  const int hits = Engine::Physics2D::OverlapPointAll(worldPoint.xy(), overlapResults);
  Items::StickerPiece* best = nullptr;
  // Orders must exceed 0 to be considered, and a tie keeps the earlier hit: orders 3, 8, 8 select
  // the first 8.
  int bestOrder = 0;
  for (int k = 0; k < hits; ++k) {
    Engine::GameObject* go = overlapResults[k]->gameObject();
    if (!go->CompareTag(StickerTag)) continue;
    auto* renderer = go->GetComponent<Engine::SpriteRenderer>();
    auto* piece = go->GetComponent<Items::StickerPiece>();
    if (!renderer || !piece || renderer->sortingOrder() <= bestOrder) continue;
    best = piece;
    bestOrder = renderer->sortingOrder();
  }
  if (!best) return;
  const int i = best->StickerIndex();
  // The topmost piece alone decides. If its slot opens no book, a trigger lying beneath it is not
  // tried.
  if (i < 0 || i >= StickerCount() || !stickerSlotsList_[i]->NestedBook()) return;
  Feedback().PlayClickSFX();
  OpenNestedBook(i, {});
  // Tells the powerups that the trigger was used, so a compass following it can turn to the
  // sticker inside.
  OnPowerupNextStep(i);
}

}  // namespace Sticker
