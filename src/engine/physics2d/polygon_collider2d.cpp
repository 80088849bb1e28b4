/*
 * Holds local-space paths whose edits mark the shape as changed, and hands them, transformed, to a
 * Shape2D one path at a time.
 */
#include "engine/physics2d/polygon_collider2d.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace Engine {

void PolygonCollider2D::SetPathCount(int count) {
  paths_.resize(static_cast<size_t>(std::max(count, 0)));
  MarkShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<Vector2> kNone;
  return index >= 0 && index < pathCount() ? paths_[static_cast<size_t>(index)] : kNone;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) {
    Log::Error("PolygonCollider2D: path index " + std::to_string(index) + " is negative");
    return;
  }
  // SetPath(3, ...) on a collider with one path makes four and leaves paths 1 and 2 empty; EndPath
  // drops such paths when the shape is built.
  if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)] = std::move(points);
  MarkShapeChanged();
}

void PolygonCollider2D::BuildShape(const Matrix4x4& localToWorld, Shape2D& out) const {
  for (const auto& path : paths_) {
    for (Vector2 p : path) out.AddPoint(LocalToWorld(localToWorld, p));
    out.EndPath();
  }
}

}  // namespace Engine
