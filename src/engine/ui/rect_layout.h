#pragma once
#include <string>

#include "engine/core/math.h"

namespace Engine {

class RectTransform;
class Transform;

// Screens built in code: a new object with a rectangle under a parent, placed by its
// anchors or stretched over the whole parent.
class RectLayout {
 public:
  // A child at the rectangle's defaults: anchors and pivot at the parent's centre, 100 x 100.
  static RectTransform* Child(const std::string& name, Transform* parent);
  // A child between `anchorMin` and `anchorMax`, `position` away from them, `size` being its
  // sizeDelta (what it adds to the span of the anchors).
  static RectTransform* Child(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                              Vector2 position, Vector2 size);
  // A child of `size` with both anchors at one point of the parent, `position` away from it.
  static RectTransform* Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                                 Vector2 size);

  // Anchors `rect` to its parent's corners; the offsets move its lower-left and upper-right
  // corners away from them (negative is left or down).
  static void Stretch(RectTransform* rect, Vector2 offsetMin = {}, Vector2 offsetMax = {});
  // A child stretched over its parent.
  static RectTransform* Stretched(const std::string& name, Transform* parent, Vector2 offsetMin = {},
                                  Vector2 offsetMax = {});
};

}  // namespace Engine
