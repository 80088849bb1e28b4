/*
 * Plane geometry on point lists whose last point joins back to the first without being repeated.
 * The clipping functions build on each other: ClipConvex finds an inner point with Centroid and
 * then cuts with ClipHalfPlane once per clip edge.
 */
#include "bookgen/polygon.h"

#include <cmath>
#include <numbers>

namespace BookGen {

// Shoelace sum; the sign tells the winding, and an empty polygon gives 0.
double SignedArea(const Polygon& polygon) {
  double sum = 0.0;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) sum += Cross(polygon[i], polygon[(i + 1) % n]);
  return sum / 2.0;
}

double Area(const Polygon& polygon) { return std::abs(SignedArea(polygon)); }

Vec2 Centroid(const Polygon& polygon) {
  const double area = SignedArea(polygon);
  // Points on a line have no area to divide by, so their plain average is used instead.
  if (std::abs(area) < 1e-9) {
    Vec2 sum;
    for (Vec2 p : polygon) sum = sum + p;
    return polygon.empty() ? sum : sum * (1.0 / static_cast<double>(polygon.size()));
  }
  Vec2 c;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[(i + 1) % n];
    c = c + (a + b) * Cross(a, b);
  }
  // The signed area is needed here: its sign cancels that of the sum, so either winding gives the
  // same point.
  return c * (1.0 / (6.0 * area));
}

Bounds BoundsOf(const Polygon& polygon) {
  Bounds b;
  for (Vec2 p : polygon) b.Add(p);
  return b;
}

bool Contains(const Polygon& polygon, Vec2 point) {
  bool inside = false;
  for (size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[j];
    // Counting only one end of each edge as above stops a shared corner from being counted twice.
    // It also skips horizontal edges, so the division is never by zero.
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

Polygon ClipHalfPlane(const Polygon& subject, Vec2 a, Vec2 b, Vec2 inside) {
  // Flips the sign where needed so that the wanted side is positive for either direction of a->b.
  const double side = Cross(b - a, inside - a) >= 0 ? 1.0 : -1.0;
  auto dist = [&](Vec2 p) { return side * Cross(b - a, p - a); };
  Polygon out;
  for (size_t i = 0, n = subject.size(); i < n; ++i) {
    const Vec2 p = subject[i];
    const Vec2 q = subject[(i + 1) % n];
    const double dp = dist(p);
    const double dq = dist(q);
    if (dp >= 0) out.push_back(p);
    // The edge crosses the line, so the crossing point is added. With dp = 3 and dq = -1 it lies
    // 0.75 of the way to q. The signs differ, so the divisor cannot be 0.
    if ((dp >= 0) != (dq >= 0)) out.push_back(Vec2::Lerp(p, q, dp / (dp - dq)));
  }
  return out;
}

Polygon ClipConvex(const Polygon& subject, const Polygon& convexClip) {
  Polygon out = subject;
  const Vec2 inside = Centroid(convexClip);
  for (size_t i = 0, n = convexClip.size(); i < n && !out.empty(); ++i)
    out = ClipHalfPlane(out, convexClip[i], convexClip[(i + 1) % n], inside);
  return out;
}

Polygon RegularPolygon(Vec2 center, double radius, int sides, double rotation) {
  Polygon p;
  // The first corner lies at the rotation angle.
  for (int i = 0; i < sides; ++i)
    p.push_back(center + Vec2::Polar(radius, rotation + 2.0 * std::numbers::pi * i / sides));
  return p;
}

Polygon EllipsePolygon(Vec2 center, double rx, double ry, int segments) {
  Polygon p;
  for (int i = 0; i < segments; ++i) {
    const double a = 2.0 * std::numbers::pi * i / segments;
    p.push_back({center.x + rx * std::cos(a), center.y + ry * std::sin(a)});
  }
  return p;
}

Polygon RectPolygon(double x, double y, double width, double height) {
  return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

Polygon ScaledAbout(const Polygon& polygon, Vec2 center, double factor) {
  Polygon p;
  for (Vec2 v : polygon) p.push_back(center + (v - center) * factor);
  return p;
}

Polygon ArcPoints(Vec2 center, double radius, double a0, double a1, int segments) {
  Polygon p;
  // Gives segments + 1 points, so segments must be at least 1.
  for (int i = 0; i <= segments; ++i) p.push_back(center + Vec2::Polar(radius, a0 + (a1 - a0) * i / segments));
  return p;
}

}  // namespace BookGen
