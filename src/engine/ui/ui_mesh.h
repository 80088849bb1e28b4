#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_target.h"

namespace Engine {

class Texture;

// A widget's geometry before it reaches the screen: positions in the widget's local space
// (y up, the pivot at the origin), uvs over the texture (0,0 top-left), colours final.
struct UIMesh {
  const Texture* texture = nullptr;
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;

  void Clear();
  int AddVertex(Vector2 position, Color color, Vector2 uv = {});
  void AddTriangle(int a, int b, int c);
  // uv is the texture region as {u0, v0 (top), u1 - u0, v1 - v0}.
  void AddQuad(const Rect& rect, const Rect& uv, Color color);
  bool empty() const { return indices.empty(); }
};

}  // namespace Engine
