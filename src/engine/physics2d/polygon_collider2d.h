#pragma once
#include <vector>

#include "engine/physics2d/collider2d.h"

namespace Engine {

// Outlines in the object's local space, each a simple polygon (concave is fine). Paths are
// read together by the even-odd rule: a path drawn inside another cuts a hole in it. Paths
// with fewer than three points take no part.
class PolygonCollider2D : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  // Drops paths past the count or adds empty ones.
  void SetPathCount(int count);
  // Empty for an index with no path.
  const std::vector<Vector2>& GetPath(int index) const;
  // Grows the path count when index is past the end.
  void SetPath(int index, std::vector<Vector2> points);

 protected:
  void BuildShape(const Matrix4x4& localToWorld, Shape2D& out) const override;

 private:
  std::vector<std::vector<Vector2>> paths_;
};

}  // namespace Engine
