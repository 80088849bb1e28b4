#pragma once
#include <memory>
#include <vector>

#include "engine/render/draw_target.h"
#include "engine/render/renderer.h"

namespace Engine {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced };

// Draws a sprite at its object's transform, tinted by `color`.
class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Mirrors around the pivot.
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }

  SpriteDrawMode drawMode() const { return drawMode_; }
  // Going to Sliced with no size yet takes the sprite's own size.
  void SetDrawMode(SpriteDrawMode mode);
  // Size in local units when Sliced: the 9-slice border keeps its pixel size and the middle
  // stretches (the border shrinks evenly when the size is smaller than the border).
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s) { size_ = s; }

  // The drawn box in the object's local units (pivot at the origin).
  Rect localRect() const;
  Bounds bounds() const override;
  bool HasContent() const override;
  void Draw(const RenderContext& context) const override;
  // The sprite's triangles in target pixels with this renderer's tint; what Draw submits
  // before the material's passes.
  void BuildGeometry(const Matrix4x4& worldToScreen, std::vector<Vertex2D>& vertices, std::vector<int>& indices) const;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{};
};

}  // namespace Engine
