/*
 * Builds world-space outlines and answers whether a point or another outline touches them. A shape
 * is filled through AddPoint and EndPath, or SetCircle, and then needs Finish, because every test
 * starts from the box and tolerance set there. Overlap rejects by boxes first, then picks a circle
 * or polygon test. Polygon tests look for touching edges and fall back to containment when there
 * are none.
 */
#include "engine/physics2d/shape2d.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Doubles throughout: products of float coordinates keep their precision, so the crossing
// tests do not flip on points a few units apart in a large scene.
struct P {
  double x, y;
};
P ToP(Vector2 v) { return {v.x, v.y}; }

// Projects p onto the segment and clamps to its ends, so t = 0 means a and t = 1 means b. A
// segment of zero length keeps t at 0 and gives the distance to a. The result is squared, so
// callers compare it with a squared tolerance.
double DistSqToSegment(P p, P a, P b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

// Twice the signed area of the triangle: positive when c lies on the counter-clockwise side of a
// to b. For (0,0), (2,0), (1,1) it gives 2; zero means the three are in line.
double Orient(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Crossing or touching within tol (shared points, collinear overlaps, a vertex on an edge).
bool SegmentsTouch(P a, P b, P c, P d, double tol, double tol2) {
  if (std::max(a.x, b.x) + tol < std::min(c.x, d.x) || std::max(c.x, d.x) + tol < std::min(a.x, b.x) ||
      std::max(a.y, b.y) + tol < std::min(c.y, d.y) || std::max(c.y, d.y) + tol < std::min(a.y, b.y))
    return false;
  double d1 = Orient(c, d, a), d2 = Orient(c, d, b);
  double d3 = Orient(a, b, c), d4 = Orient(a, b, d);
  // Strict signs on both sides mean a true crossing. Touching ends and collinear segments give
  // zeros and are left to the distance checks below.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return DistSqToSegment(a, c, d) <= tol2 || DistSqToSegment(b, c, d) <= tol2 ||
         DistSqToSegment(c, a, b) <= tol2 || DistSqToSegment(d, a, b) <= tol2;
}

template <class Fn>
void ForEachEdge(const Shape2D& s, Fn fn) {
  uint32_t start = 0;
  for (uint32_t end : s.pathEnds) {
    for (uint32_t i = start; i < end; ++i) {
      // The last point joins back to the path's first one, so paths are stored without a repeated
      // end point.
      uint32_t j = i + 1 < end ? i + 1 : start;
      if (fn(s.points[i], s.points[j])) return;
    }
    start = end;
  }
}

bool EdgeNearBox(Vector2 a, Vector2 b, Vector2 lo, Vector2 hi) {
  return std::max(a.x, b.x) >= lo.x && std::min(a.x, b.x) <= hi.x && std::max(a.y, b.y) >= lo.y &&
         std::min(a.y, b.y) <= hi.y;
}

bool CircleTouchesPolygon(const Shape2D& circle, const Shape2D& poly, double tol) {
  // Finds a circle lying wholly inside the polygon, far from its edges. A polygon wholly inside
  // the circle is found by the edge distances instead.
  if (poly.ContainsPoint(circle.center)) return true;
  double reach = circle.radius + tol;
  double reach2 = reach * reach;
  P c = ToP(circle.center);
  bool hit = false;
  ForEachEdge(poly, [&](Vector2 a, Vector2 b) { return hit = DistSqToSegment(c, ToP(a), ToP(b)) <= reach2; });
  return hit;
}

bool PolygonsOverlap(const Shape2D& a, const Shape2D& b, double tol) {
  // Only edges inside the boxes' common area can cross, which keeps large outlines cheap.
  float t = static_cast<float>(tol);
  Vector2 lo{std::max(a.min.x, b.min.x) - t, std::max(a.min.y, b.min.y) - t};
  Vector2 hi{std::min(a.max.x, b.max.x) + t, std::min(a.max.y, b.max.y) + t};
  std::vector<std::pair<P, P>> near;
  // Gathers b's nearby edges once, so each edge of a is compared with this short list and not with
  // all of b. Returning false keeps the walk going to the end.
  ForEachEdge(b, [&](Vector2 p, Vector2 q) {
    if (EdgeNearBox(p, q, lo, hi)) near.push_back({ToP(p), ToP(q)});
    return false;
  });
  double tol2 = tol * tol;
  bool hit = false;
  ForEachEdge(a, [&](Vector2 p, Vector2 q) {
    if (!EdgeNearBox(p, q, lo, hi)) return false;
    P pp = ToP(p), pq = ToP(q);
    for (const auto& [c, d] : near)
      if (SegmentsTouch(pp, pq, c, d, tol, tol2)) return hit = true;
    return false;
  });
  if (hit) return true;
  // No outlines cross, so each path lies wholly inside or outside the other shape.
  uint32_t start = 0;
  for (uint32_t end : a.pathEnds) {
    if (b.ContainsPoint(a.points[start])) return true;
    start = end;
  }
  // Both directions are needed: for a small square inside a large one, the small one's first point
  // is inside the large one, but not the other way round.
  start = 0;
  for (uint32_t end : b.pathEnds) {
    if (a.ContainsPoint(b.points[start])) return true;
    start = end;
  }
  return false;
}

bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
  if (a.empty() || b.empty()) return false;
  float t = std::max(a.tolerance, b.tolerance);
  return a.min.x <= b.max.x + t && b.min.x <= a.max.x + t && a.min.y <= b.max.y + t && b.min.y <= a.max.y + t;
}

}  // namespace

void Shape2D::Clear() {
  kind = Kind::Polygon;
  points.clear();
  pathEnds.clear();
  center = {};
  radius = 0;
  min = {1, 1};
  max = {0, 0};
  tolerance = 0;
}

void Shape2D::EndPath() {
  uint32_t start = pathEnds.empty() ? 0 : pathEnds.back();
  // The open path starts where the last kept one ended. With 4 points kept and 2 added, 6 - 4 is
  // below 3, so the list shrinks back to 4 and earlier paths are untouched.
  if (points.size() - start < 3)
    points.resize(start);
  else
    pathEnds.push_back(static_cast<uint32_t>(points.size()));
}

void Shape2D::SetCircle(Vector2 c, float r) {
  Clear();
  kind = Kind::Circle;
  center = c;
  // A negative radius counts by its size, which keeps min at or below max in Finish.
  radius = std::fabs(r);
}

void Shape2D::Finish() {
  if (kind == Kind::Circle) {
    min = {center.x - radius, center.y - radius};
    max = {center.x + radius, center.y + radius};
  } else if (pathEnds.empty()) {
    min = {1, 1};
    max = {0, 0};
    return;
  } else {
    min = max = points.front();
    for (Vector2 p : points) {
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
  }
  // The largest coordinate of the box sets the tolerance: with a magnitude of 999 it is 1e-5 *
  // 1000 = 0.01.
  float magnitude = std::max({std::fabs(min.x), std::fabs(min.y), std::fabs(max.x), std::fabs(max.y)});
  tolerance = 1e-5f * (1.0f + magnitude);
}

bool Shape2D::ContainsPoint(Vector2 p) const {
  if (empty() || p.x < min.x - tolerance || p.x > max.x + tolerance || p.y < min.y - tolerance ||
      p.y > max.y + tolerance)
    return false;
  P q = ToP(p);
  if (kind == Kind::Circle) {
    double dx = q.x - center.x, dy = q.y - center.y;
    double reach = static_cast<double>(radius) + tolerance;
    return dx * dx + dy * dy <= reach * reach;
  }
  double tol2 = static_cast<double>(tolerance) * tolerance;
  bool onEdge = false;
  bool inside = false;
  ForEachEdge(*this, [&](Vector2 va, Vector2 vb) {
    P a = ToP(va), b = ToP(vb);
    if (DistSqToSegment(q, a, b) <= tol2) return onEdge = true;
    // Half-open in y, so a ray through a vertex counts that vertex once.
    if ((a.y > q.y) != (b.y > q.y)) {
      // Where the edge meets the horizontal line through q; the ends differ in y here, so the
      // division is never by zero. In a square from (0,0) to (4,4), the point (1,2) has only the
      // edge at x = 4 to its right, so one flip leaves it inside. A hole's outline adds another
      // flip and turns it back to outside.
      double x = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (q.x < x) inside = !inside;
    }
    return false;
  });
  return onEdge || inside;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
  if (!BoxesOverlap(a, b)) return false;
  double tol = std::max(a.tolerance, b.tolerance);
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
    double dx = static_cast<double>(a.center.x) - b.center.x, dy = static_cast<double>(a.center.y) - b.center.y;
    double reach = static_cast<double>(a.radius) + b.radius + tol;
    return dx * dx + dy * dy <= reach * reach;
  }
  if (a.kind == Kind::Circle) return CircleTouchesPolygon(a, b, tol);
  // Overlap is symmetric, so the arguments are swapped to put the circle first.
  if (b.kind == Kind::Circle) return CircleTouchesPolygon(b, a, tol);
  return PolygonsOverlap(a, b, tol);
}

}  // namespace Engine
