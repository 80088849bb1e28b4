/*
 * Turns the mouse or touch release of each frame into a tap on the board. A flag set during the
 * press, by a camera drag, an open nested book or an outside call, makes the release do nothing,
 * and that release then clears it. A valid tap goes to the nested-book opener in normal mode and
 * to the reverse mechanic otherwise.
 */
#include "board/board_taps.h"

#include <array>

#include "board/game_controller.h"
#include "board/items/book.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "board/ports/board_feedback.h"
#include "board/ports/camera_rig.h"
#include "board/reverse_mechanic.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"

namespace Sticker {

void BoardTaps::Update() {
  if (!board_.IsTouchStickerInputEnabled() || board_.IsTouchStickerInputLocked()) {
    // Clearing the flag here keeps a press cut short by disabled input from blocking a later tap.
    preventNestedBookOpened_ = false;
    return;
  }
  CameraRig* camera = board_.ports.camera;
  // Any widget of the HUD takes the pointer, the tray included; the camera's touch surface
  // behind them is no widget.
  const int surface = camera ? camera->TouchSurfaceLayer() : -1;
  // The mask has every layer but the touch surface: layer 5 gives ~32, and -1, meaning no surface,
  // gives all layers.
  const int notSurface = surface >= 0 ? ~static_cast<int>(1u << surface) : ~0;
  auto overUI = [notSurface](Engine::Vector2 at) { return Engine::EventSystem::Get().IsPointerOverUI(at, notSurface); };
  ReverseMechanic* reverse = ReverseMechanic::Of(board_);
  if (Engine::Input::GetMouseButtonDown(0)) {
    // A press made while a nested book is open must not open another one on release, even if the
    // first has closed by then.
    if (board_.CurrentNestedBook()) preventNestedBookOpened_ = true;
    if (reverse) reverse->OnPress(!overUI(Engine::Input::mousePosition()));
  }
  // Checked before the release, so a drag that ends in this frame still counts.
  if (camera && camera->IsDragging()) preventNestedBookOpened_ = true;
  if (!Engine::Input::GetMouseButtonUp(0)) return;
  const Engine::Vector2 at = Engine::Input::mousePosition();
  if (!overUI(at) && !preventNestedBookOpened_) {
    if (board_.CurrentGameMechanicMode() == GameMechanicMode::Normal)
      OpenTouchedSticker(board_.GetInputPosition(at));
    else if (reverse)
      reverse->OnRelease(board_.GetInputPosition(at));
  }
  // Every release ends the press, so a drag that ended over the tray cannot swallow the next tap.
  preventNestedBookOpened_ = false;
}

// The book flag is only ever set to true, so the caller must start it at false.
Items::StickerPiece* BoardTaps::TouchedSticker(Engine::Vector3 worldPoint, bool* bookHit) {
  std::array<Engine::Collider2D*, GameController::OverlapResultsSize> overlapResults{};
  const int hits = Engine::Physics2D::OverlapPointAll(worldPoint.xy(), overlapResults);
  Items::StickerPiece* best = nullptr;
  int bestOrder = 0;
  for (int k = 0; k < hits; ++k) {
    Engine::GameObject* go = overlapResults[k]->gameObject();
    if (bookHit && go->GetComponent<Items::Book>()) *bookHit = true;
    if (!go->CompareTag(GameController::StickerTag)) continue;
    auto* renderer = go->GetComponent<Engine::SpriteRenderer>();
    auto* piece = go->GetComponent<Items::StickerPiece>();
    // On equal orders the first hit stays, and orders of 0 or below never win.
    if (!renderer || !piece || renderer->sortingOrder() <= bestOrder) continue;
    best = piece;
    bestOrder = renderer->sortingOrder();
  }
  return best;
}

void BoardTaps::OpenTouchedSticker(Engine::Vector3 worldPoint) {
  Items::StickerPiece* best = TouchedSticker(worldPoint);
  if (!best) return;
  const int i = best->StickerIndex();
  const std::vector<Items::StickerSlot*>& slots = board_.StickerSlots();
  // Ordinary stickers have no nested book, so tapping them ends here without a sound.
  if (i < 0 || i >= static_cast<int>(slots.size()) || !slots[i]->NestedBook()) return;
  board_.Feedback().PlayClickSFX();
  board_.OpenNestedBook(i, {});
  // Reported after the opening, so a compass that was following this trigger turns to the sticker
  // inside.
  board_.OnPowerupNextStep(i);
}

}  // namespace Sticker
