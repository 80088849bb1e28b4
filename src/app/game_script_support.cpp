#include "app/game_script_support.h"

#include "board/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "playscreen/tray/sticker_ui.h"

namespace Sticker {

namespace {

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
  Engine::Canvas::ForceUpdateCanvases();
  return Engine::RectTransformUtility::GetScreenRect(tile->rectTransform()).center();
}

std::optional<Engine::Vector2> ScriptSlotScreenPosition(int visibleTileIndex) {
  const UI::StickerUI* tile = VisibleTile(visibleTileIndex);
  const GameController* controller = GameController::Instance();
  Engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
  if (!tile || !camera) return std::nullopt;
  const int i = tile->StickerIndex();
  Engine::Vector3 finger = controller->GetStickerPosition(i) - Engine::Vector3(controller->PickupOffset(i));
  Engine::Vector3 screen = camera->WorldToScreenPoint(finger);
  return Engine::Vector2{screen.x, screen.y};
}

std::optional<Engine::Vector2> ScriptStickerScreenPosition(int stickerIndex) {
  const GameController* controller = GameController::Instance();
  Engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
  if (!camera || stickerIndex < 0 || stickerIndex >= controller->StickerCount()) return std::nullopt;
  Engine::Vector3 screen = camera->WorldToScreenPoint(controller->GetStickerPosition(stickerIndex));
  return Engine::Vector2{screen.x, screen.y};
}

}  // namespace Sticker
