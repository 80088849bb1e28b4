#pragma once
#include <vector>

#include "engine/render/draw_target.h"

namespace Engine {

class Sprite;

// Quads for a sprite in target pixels; shared by sprite renderers and masks.
class SpriteGeometry {
 public:
  // One quad covering `rect` (local units) with the whole sprite.
  static void Simple(const Sprite& sprite, Rect rect, const Matrix4x4& localToScreen, Color color,
                     std::vector<Vertex2D>& vertices, std::vector<int>& indices);
  // Nine quads: corners keep the border's size in units, edges stretch one way, the middle both.
  static void Sliced(const Sprite& sprite, Rect rect, const Matrix4x4& localToScreen, Color color,
                     std::vector<Vertex2D>& vertices, std::vector<int>& indices);
};

}  // namespace Engine
