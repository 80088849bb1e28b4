/*
 * Turns a sprite and a local rect into textured triangles in target pixels. Simple and Sliced each
 * work out matching lists of positions and texture coordinates along x and y, and Grid combines
 * them into vertices and indices. Output is appended to the caller's vectors, so several sprites
 * can share one batch.
 */
#include "engine/render/sprite_geometry.h"

#include "engine/render/sprite.h"

namespace Engine {

namespace {
// Grid of (xs.size() x ys.size()) points, quads between neighbours.
template <size_t NX, size_t NY>
void Grid(const float (&xs)[NX], const float (&ys)[NY], const float (&us)[NX], const float (&vs)[NY],
          const Matrix4x4& m, Color color, std::vector<Vertex2D>& vertices, std::vector<int>& indices) {
  // Indices must count from the vertices already present, or a second sprite would reuse the first
  // one's corners.
  int base = static_cast<int>(vertices.size());
  for (size_t j = 0; j < NY; ++j)
    for (size_t i = 0; i < NX; ++i) {
      Vector3 p = m.MultiplyPoint({xs[i], ys[j], 0});
      vertices.push_back({{p.x, p.y}, color, {us[i], vs[j]}});
    }
  for (size_t j = 0; j + 1 < NY; ++j)
    for (size_t i = 0; i + 1 < NX; ++i) {
      // Rows are NX points wide: in a 4 by 4 grid with base 0, j 1 and i 2 give a 6, b 7, c 10, d
      // 11, hence triangles 6-7-10 and 7-11-10.
      int a = base + static_cast<int>(j * NX + i);
      int b = a + 1, c = a + static_cast<int>(NX), d = c + 1;
      indices.insert(indices.end(), {a, b, c, b, d, c});
    }
}
}  // namespace

void SpriteGeometry::Simple(const Sprite& sprite, Rect rect, const Matrix4x4& m, Color color,
                            std::vector<Vertex2D>& vertices, std::vector<int>& indices) {
  Rect r = sprite.rect();
  Vector2 uv0 = sprite.UV(0, 0), uv1 = sprite.UV(r.width, r.height);
  const float xs[2] = {rect.xMin(), rect.xMax()};
  const float ys[2] = {rect.yMin(), rect.yMax()};
  const float us[2] = {uv0.x, uv1.x};
  const float vs[2] = {uv0.y, uv1.y};
  Grid(xs, ys, us, vs, m, color, vertices, indices);
}

void SpriteGeometry::Sliced(const Sprite& sprite, Rect rect, const Matrix4x4& m, Color color,
                            std::vector<Vertex2D>& vertices, std::vector<int>& indices) {
  SpriteBorder b = sprite.border();
  if (!b.any()) {
    Simple(sprite, rect, m, color, vertices, indices);
    return;
  }
  float ppu = sprite.pixelsPerUnit();
  float l = b.left / ppu, rgt = b.right / ppu, bot = b.bottom / ppu, top = b.top / ppu;
  // Too small for the border: shrink the border evenly rather than overlap it.
  if (l + rgt > rect.width && l + rgt > 0) {
    // With left 2, right 1 and width 1.5, k is 0.5, so the borders become 1 and 0.5 and the middle
    // column has no width.
    float k = rect.width / (l + rgt);
    l *= k;
    rgt *= k;
  }
  if (bot + top > rect.height && bot + top > 0) {
    float k = rect.height / (bot + top);
    bot *= k;
    top *= k;
  }
  Rect px = sprite.rect();
  // Texture coordinates use the unshrunk border in pixels, so a shrunken corner still shows its
  // whole picture, scaled down.
  Vector2 uvMin = sprite.UV(0, 0), uvInner0 = sprite.UV(b.left, b.bottom);
  Vector2 uvInner1 = sprite.UV(px.width - b.right, px.height - b.top), uvMax = sprite.UV(px.width, px.height);
  const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - rgt, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + bot, rect.yMax() - top, rect.yMax()};
  const float us[4] = {uvMin.x, uvInner0.x, uvInner1.x, uvMax.x};
  const float vs[4] = {uvMin.y, uvInner0.y, uvInner1.y, uvMax.y};
  Grid(xs, ys, us, vs, m, color, vertices, indices);
}

}  // namespace Engine
