#pragma once
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// Triangles in an object's local space. Texture coordinates run 0..1 with (0, 0) at the
// bottom-left of the picture (v up, like world y), over the whole texture or over the
// sprite's rect when the renderer draws a sprite. Missing uvs read as (0, 0) and missing
// colours as white; triangles naming a vertex that does not exist are skipped.
class Mesh {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;

  // (cols + 1) x (rows + 1) vertices spanning `rect` (local units), row by row from the
  // bottom, left to right: vertex (c, r) is at index r * (cols + 1) + c, with uvs spread the
  // same way over `uvRect`. Deformers move the vertices and keep the rest.
  static Mesh Grid(int cols, int rows, Rect rect, Rect uvRect = {0, 0, 1, 1});

  // Local-space box of the vertices.
  Bounds bounds() const;
  void Clear();
};

}  // namespace Engine
