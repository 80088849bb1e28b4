/*
 * Polls for a primary button press each frame and fires onClick when the press lands on the
 * object's own collider. The optional UI test runs last, since it may query the event system once
 * for each layer in the mask.
 */
#include "playscreen/camera/clickable_sprite.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/render/camera.h"
#include "playscreen/camera/input_utils.h"

namespace Sticker {

void ClickableSprite::Update() {
  if (!interactable || !Engine::Input::GetMouseButtonDown(0)) return;
  const Engine::Camera* camera = Engine::Camera::main();
  const auto* collider = GetComponent<Engine::Collider2D>();
  // The collider is looked up on every press, so it may be added or swapped at run time; without
  // one, presses are ignored.
  if (!camera || !collider) return;
  const Engine::Vector2 pointer = Engine::Input::mousePosition();
  const Engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  if (!collider->OverlapPoint(world.xy())) return;
  if (isCheckOverLayerMask && IsCoveredByUI()) return;
  onClick.Invoke();
}

bool ClickableSprite::IsCoveredByUI() const {
  for (int layer = 0; layer < Engine::LayerMask::kLayerCount; ++layer)
    if (Engine::LayerMask::Contains(layerMask, layer) && InputUtils::IsPointerOverLayer(layer)) return true;
  return false;
}

}  // namespace Sticker
