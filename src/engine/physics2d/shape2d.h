#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// A collider's outline in world space: either polygon paths (read together by the even-odd
// rule, so a path inside another cuts a hole) or a circle. Points on the outline count as
// inside, so a tap exactly on a slot's edge still hits it.
struct Shape2D {
  enum class Kind { Polygon, Circle };

  Kind kind = Kind::Polygon;
  // Every path's points back to back; path i ends before pathEnds[i]. Paths with fewer than
  // three points are never added.
  std::vector<Vector2> points;
  std::vector<uint32_t> pathEnds;
  Vector2 center;
  float radius = 0;
  // Axis-aligned box around the shape; empty shapes have min > max.
  Vector2 min{1, 1};
  Vector2 max{0, 0};
  // How far off the outline still counts as on it; grows with the coordinates' size because
  // float precision does.
  float tolerance = 0;

  bool empty() const { return kind == Kind::Polygon && pathEnds.empty(); }
  void Clear();
  // Builds a polygon one point at a time; EndPath closes the path (dropped below 3 points).
  void AddPoint(Vector2 p) { points.push_back(p); }
  void EndPath();
  void SetCircle(Vector2 c, float r);
  // Call once the outline is complete: sets the box and tolerance.
  void Finish();

  bool ContainsPoint(Vector2 p) const;
  static bool Overlap(const Shape2D& a, const Shape2D& b);
};

}  // namespace Engine
