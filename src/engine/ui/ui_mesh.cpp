#include "engine/ui/ui_mesh.h"

namespace Engine {

void UIMesh::Clear() {
  texture = nullptr;
  vertices.clear();
  indices.clear();
}

int UIMesh::AddVertex(Vector2 position, Color color, Vector2 uv) {
  vertices.push_back({position, color, uv});
  return static_cast<int>(vertices.size()) - 1;
}

void UIMesh::AddTriangle(int a, int b, int c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void UIMesh::AddQuad(const Rect& r, const Rect& uv, Color color) {
  // Local y grows up while v grows down the texture: the bottom edge samples v1.
  int bl = AddVertex({r.xMin(), r.yMin()}, color, {uv.xMin(), uv.yMax()});
  int tl = AddVertex({r.xMin(), r.yMax()}, color, {uv.xMin(), uv.yMin()});
  int tr = AddVertex({r.xMax(), r.yMax()}, color, {uv.xMax(), uv.yMin()});
  int br = AddVertex({r.xMax(), r.yMin()}, color, {uv.xMax(), uv.yMax()});
  AddTriangle(bl, tl, tr);
  AddTriangle(tr, br, bl);
}

}  // namespace Engine
