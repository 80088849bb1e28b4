#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Sticker {

// Whether the pointer is over a widget of the UI on a given object layer or with a given tag.
// Without a position, the pointer's current position is used.
class InputUtils {
 public:
  static bool IsPointerOverLayer(int layerIndex);
  static bool IsPointerOverLayer(std::string_view layerName);
  static bool IsCustomPointerOverLayer(int layerIndex, Engine::Vector2 customPointerPosition);
  static bool IsCustomPointerOverLayer(std::string_view layerName, Engine::Vector2 customPointerPosition);
  static bool IsPointerOverTag(const std::string& tag);
};

}  // namespace Sticker
