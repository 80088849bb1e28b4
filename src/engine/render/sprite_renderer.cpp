/*
 * Builds a sprite's triangles from its draw mode, flips and tint, then hands them to
 * MaterialPasses with the active material. localRect feeds both bounds and the geometry, so the
 * drawn size is decided in one place. BuildGeometry clears the vectors it is given, unlike the
 * SpriteGeometry calls beneath it, which append.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/material_passes.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/texture.h"

namespace Engine {

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
  drawMode_ = mode;
  // Only a size still at zero is filled in, so one set earlier survives a switch of mode. With no
  // sprite yet, it stays zero.
  if (mode == SpriteDrawMode::Sliced && size_ == Vector2{} && sprite_) size_ = sprite_->size();
}

Rect SpriteRenderer::localRect() const {
  if (!sprite_) return {};
  Vector2 s = drawMode_ == SpriteDrawMode::Sliced ? size_ : sprite_->size();
  Vector2 p = sprite_->pivot();
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

bool SpriteRenderer::HasContent() const { return sprite_ && sprite_->texture(); }

Bounds SpriteRenderer::bounds() const {
  Rect r = localRect();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  Bounds b(m.MultiplyPoint({r.xMin(), r.yMin(), 0}), {});
  b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMin(), 0}));
  b.Encapsulate(m.MultiplyPoint({r.xMin(), r.yMax(), 0}));
  b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
  return b;
}

void SpriteRenderer::BuildGeometry(const Matrix4x4& worldToScreen, std::vector<Vertex2D>& vertices,
                                   std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  if (!HasContent()) return;
  Matrix4x4 m = worldToScreen * transform()->localToWorldMatrix();
  // Multiplying on the right mirrors in local space, about the pivot, before the object's own
  // transform: a rect from -1 to 3 flips to -3 to 1.
  if (flipX_ || flipY_) m = m * Matrix4x4::TRS({}, {}, {flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f, 1});
  if (drawMode_ == SpriteDrawMode::Sliced)
    SpriteGeometry::Sliced(*sprite_, localRect(), m, color_, vertices, indices);
  else
    SpriteGeometry::Simple(*sprite_, localRect(), m, color_, vertices, indices);
}

void SpriteRenderer::Draw(const RenderContext& context) const {
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  BuildGeometry(context.worldToScreen, vertices, indices);
  // Call Draw only when HasContent is true, since the sprite is dereferenced here even if
  // BuildGeometry returned early.
  MaterialPasses::Draw(context.target, sprite_->texture().get(), vertices, indices, activeMaterial(),
                       context.variants);
}

}  // namespace Engine
