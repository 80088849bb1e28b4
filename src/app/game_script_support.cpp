/*
 * Turns tile and sticker numbers into screen points for a scripted finger. Each lookup starts from
 * the current game controller and gives nothing without one. Tile centres come from the canvas
 * layout, while slots, stickers and pieces are world positions put through the controller's
 * camera.
 */
#include "app/game_script_support.h"

#include "board/game_controller.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "playscreen/tray/sticker_ui.h"

namespace Sticker {

namespace {

// Tiles that are hidden, filled or of another type are skipped without using up a number. Numbers
// therefore shift during play: once the first tile is filled, 0 means the next one shown. An index
// past the last such tile gives null.
const UI::StickerUI* VisibleTile(int visibleTileIndex) {
  const GameController* controller = GameController::Instance();
  if (!controller || visibleTileIndex < 0) return nullptr;
  int seen = 0;
  for (const TrayTile* t : controller->StickerUIs()) {
    const auto* tile = dynamic_cast<const UI::StickerUI*>(t);
    if (!tile || !tile->ShownInBoardUI() || tile->IsFilled()) continue;
    if (seen++ == visibleTileIndex) return tile;
  }
  return nullptr;
}

}  // namespace

std::optional<Engine::Vector2> ScriptTileScreenPosition(int visibleTileIndex) {
  const UI::StickerUI* tile = VisibleTile(visibleTileIndex);
  if (!tile) return std::nullopt;
  // Brings pending layout up to date first, so the rectangle read below is the current one.
  Engine::Canvas::ForceUpdateCanvases();
  return Engine::RectTransformUtility::GetScreenRect(tile->rectTransform()).center();
}

std::optional<Engine::Vector2> ScriptSlotScreenPosition(int visibleTileIndex) {
  const UI::StickerUI* tile = VisibleTile(visibleTileIndex);
  const GameController* controller = GameController::Instance();
  Engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
  if (!tile || !camera) return std::nullopt;
  const int i = tile->StickerIndex();
  // A held sticker sits at the finger plus its pickup offset, so the offset is taken off the
  // slot's position. With a slot at y 3 and an offset of 1, the finger lets go at y 2.
  Engine::Vector3 finger = controller->GetStickerPosition(i) - Engine::Vector3(controller->PickupOffset(i));
  Engine::Vector3 screen = camera->WorldToScreenPoint(finger);
  return Engine::Vector2{screen.x, screen.y};
}

std::optional<Engine::Vector2> ScriptStickerScreenPosition(int stickerIndex) {
  const GameController* controller = GameController::Instance();
  Engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
  // The camera is null whenever the controller is, so this one test also guards the calls on
  // controller.
  if (!camera || stickerIndex < 0 || stickerIndex >= controller->StickerCount()) return std::nullopt;
  Engine::Vector3 screen = camera->WorldToScreenPoint(controller->GetStickerPosition(stickerIndex));
  return Engine::Vector2{screen.x, screen.y};
}

std::optional<Engine::Vector2> ScriptPieceScreenPosition(int stickerIndex) {
  const GameController* controller = GameController::Instance();
  Engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
  if (!camera || stickerIndex < 0 || stickerIndex >= controller->StickerCount()) return std::nullopt;
  const Items::StickerSlot* slot = controller->StickerSlots()[stickerIndex];
  const auto* piece = slot->gameObject()->GetComponentInChildren<Items::StickerPiece>();
  if (!piece) return std::nullopt;
  const Engine::Vector2 centre = piece->transform()->position().xy();
  Engine::Vector2 at = centre;
  // A ring or a crescent is hollow at its centre: the nearest point of a fine grid over the
  // outline that the piece itself answers to is taken instead.
  if (const Engine::PolygonCollider2D* collider = piece->Collider();
      collider && piece->IsColliderEnabled() && !collider->OverlapPoint(centre)) {
    const Engine::Bounds box = collider->bounds();
    // 24 steps a side give 25 x 25 points with the box edges included; a box 2.4 wide is sampled
    // every 0.1.
    constexpr int kSteps = 24;
    // Negative means no point has been found yet. If no grid point lies inside the outline, the
    // centre stays the answer.
    float best = -1;
    for (int y = 0; y <= kSteps; ++y)
      for (int x = 0; x <= kSteps; ++x) {
        // The float width is multiplied by x before the division, so x / kSteps is never an
        // integer division, which would give 0 for all but the last step.
        const Engine::Vector2 p{box.min().x + (box.max().x - box.min().x) * x / kSteps,
                                box.min().y + (box.max().y - box.min().y) * y / kSteps};
        const float d = Engine::Vector2::Distance(p, centre);
        // The strict comparison keeps the first of equally near points, which is the one with the
        // lower y, then the lower x.
        if (collider->OverlapPoint(p) && (best < 0 || d < best)) {
          best = d;
          at = p;
        }
      }
  }
  Engine::Vector3 screen = camera->WorldToScreenPoint({at.x, at.y, 0});
  return Engine::Vector2{screen.x, screen.y};
}

}  // namespace Sticker
