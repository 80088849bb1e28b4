/*
 * Draws a mesh by taking its vertices through world space to the screen, pairing each with a
 * colour and a texture coordinate, and passing the result with checked indices to MaterialPasses.
 * The mesh's uv and colour lists may be shorter than its vertex list, so Draw fills the gaps.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/material_passes.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Engine {

bool MeshRenderer::HasContent() const { return mesh_ && !mesh_->vertices.empty() && !mesh_->triangles.empty(); }

const Texture* MeshRenderer::drawTexture() const {
  if (sprite_ && sprite_->texture()) return sprite_->texture().get();
  return texture_.get();
}

Bounds MeshRenderer::bounds() const {
  // With no vertices the box shrinks to a point at the object's position.
  if (!mesh_ || mesh_->vertices.empty()) return Bounds(transform()->position(), {});
  const Matrix4x4& m = transform()->localToWorldMatrix();
  Bounds b(m.MultiplyPoint(mesh_->vertices.front()), {});
  // Transforming each vertex, not the corners of a local box, keeps the result tight when the
  // object is rotated.
  for (const Vector3& v : mesh_->vertices) b.Encapsulate(m.MultiplyPoint(v));
  return b;
}

void MeshRenderer::Draw(const RenderContext& context) const {
  if (!HasContent()) return;
  const Mesh& mesh = *mesh_;
  Matrix4x4 m = context.worldToScreen * transform()->localToWorldMatrix();
  // The same test as in drawTexture(), so the coordinates fit the texture that is drawn.
  bool fromSprite = sprite_ && sprite_->texture();
  Rect spritePx = fromSprite ? sprite_->rect() : Rect();
  std::vector<Vertex2D> vertices(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    Vector3 p = m.MultiplyPoint(mesh.vertices[i]);
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    // Mesh uvs have v up; the target's texture coordinates have v down.
    Vector2 tex = fromSprite ? sprite_->UV(uv.x * spritePx.width, uv.y * spritePx.height) : Vector2{uv.x, 1.0f - uv.y};
    Color c = (i < mesh.colors.size() ? mesh.colors[i] : Color::white()) * color_;
    vertices[i] = {{p.x, p.y}, c, tex};
  }
  int n = static_cast<int>(vertices.size());
  std::vector<int> indices;
  indices.reserve(mesh.triangles.size());
  // One or two indices left over at the end are ignored.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    indices.insert(indices.end(), {a, b, c});
  }
  MaterialPasses::Draw(context.target, drawTexture(), vertices, indices, activeMaterial(), context.variants);
}

}  // namespace Engine
