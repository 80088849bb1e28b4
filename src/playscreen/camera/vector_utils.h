#pragma once
#include <optional>

#include "engine/core/math.h"

namespace Sticker {

class VectorUtils {
 public:
  // Unit vector from `from` towards `to`; zero when the two are (almost) the same point.
  static Engine::Vector3 DirectionTo(Engine::Vector3 from, Engine::Vector3 to);
  // The vector with its height dropped: (x, 0, z).
  static Engine::Vector3 Flat(Engine::Vector3 v);
  // The vector with the given components replaced.
  static Engine::Vector2 With(Engine::Vector2 v, std::optional<float> x = {}, std::optional<float> y = {});
  static Engine::Vector3 With(Engine::Vector3 v, std::optional<float> x = {}, std::optional<float> y = {},
                              std::optional<float> z = {});
  // Through the main camera; the origin when there is none.
  static Engine::Vector3 ToScreenPoint(Engine::Vector3 worldPosition);
  static Engine::Vector3 ToWorldPoint(Engine::Vector3 screenPosition);
};

}  // namespace Sticker
