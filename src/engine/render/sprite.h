#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace Engine {

class Texture;

// The 9-slice border in pixels: those strips keep their size when a sliced sprite stretches.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  bool operator==(const SpriteBorder&) const = default;
};

// A picture cut from a shared texture. `rect` is in the texture's pixels with the origin at
// the texture's top-left (rows run down, as they are stored). `pivot` is normalised over the
// rect with (0, 0) at its bottom-left and (1, 1) at its top-right: the point that sits on the
// object's position.
class Sprite {
 public:
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, SpriteBorder border = {});
  // The whole texture, centred.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  SpriteBorder border() const { return border_; }
  // Size in world units at scale 1.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // The sprite's box in its object's local units, the pivot at the origin.
  Bounds bounds() const;
  // Texture coordinates (0..1, origin top-left) of a point given in the sprite's own pixels
  // measured from its bottom-left corner.
  Vector2 UV(float px, float py) const;

  std::string name;

 private:
  Sprite() = default;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  SpriteBorder border_;
};

}  // namespace Engine
