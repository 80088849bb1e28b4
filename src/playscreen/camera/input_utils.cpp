/*
 * Answers pointer-over-UI questions by asking the event system. The layer overloads all end in the
 * one that takes an index and a position, where the range is checked. The tag test goes through
 * the raycast hits itself.
 */
#include "playscreen/camera/input_utils.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/ui/event_system.h"

namespace Sticker {

bool InputUtils::IsPointerOverLayer(int layerIndex) {
  return IsCustomPointerOverLayer(layerIndex, Engine::Input::mousePosition());
}

bool InputUtils::IsPointerOverLayer(std::string_view layerName) {
  return IsCustomPointerOverLayer(layerName, Engine::Input::mousePosition());
}

bool InputUtils::IsCustomPointerOverLayer(int layerIndex, Engine::Vector2 customPointerPosition) {
  // A name without a layer arrives here as a negative index and gives false; the check also keeps
  // the shift below within range.
  if (layerIndex < 0 || layerIndex >= Engine::LayerMask::kLayerCount) return false;
  return Engine::EventSystem::Get().IsPointerOverUI(customPointerPosition, static_cast<int>(1u << layerIndex));
}

bool InputUtils::IsCustomPointerOverLayer(std::string_view layerName, Engine::Vector2 customPointerPosition) {
  return IsCustomPointerOverLayer(Engine::LayerMask::NameToLayer(layerName), customPointerPosition);
}

bool InputUtils::IsPointerOverTag(const std::string& tag) {
  // All hits are searched, so a tagged widget counts even when another one covers it.
  for (const Engine::UIRaycastHit& hit : Engine::EventSystem::Get().Raycast(Engine::Input::mousePosition()))
    if (hit.gameObject->CompareTag(tag)) return true;
  return false;
}

}  // namespace Sticker
