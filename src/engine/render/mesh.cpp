/*
 * Builds flat grids whose vertices, uvs and colours run in step, and measures or empties a mesh.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace Engine {

Mesh Mesh::Grid(int cols, int rows, Rect rect, Rect uvRect) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  Mesh mesh;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      float fx = static_cast<float>(c) / cols, fy = static_cast<float>(r) / rows;
      mesh.vertices.push_back({rect.x + rect.width * fx, rect.y + rect.height * fy, 0});
      mesh.uv.push_back({uvRect.x + uvRect.width * fx, uvRect.y + uvRect.height * fy});
      mesh.colors.push_back(Color::white());
    }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // With cols 2, cell (1, 0) gives a 1, b 2, d 4, e 5, so triangles 1 2 4 and 2 5 4 share the
      // edge 2-4.
      int a = r * (cols + 1) + c, b = a + 1, d = a + cols + 1, e = d + 1;
      mesh.triangles.insert(mesh.triangles.end(), {a, b, d, b, e, d});
    }
  return mesh;
}

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  // Starting at a real vertex keeps the origin out of the box.
  Bounds b(vertices.front(), {});
  for (const Vector3& v : vertices) b.Encapsulate(v);
  return b;
}

void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
}

}  // namespace Engine
