#pragma once
#include <vector>

#include "bookgen/bounds.h"
#include "bookgen/vec2.h"

namespace BookGen {

using Polygon = std::vector<Vec2>;

double SignedArea(const Polygon& polygon);
double Area(const Polygon& polygon);
Vec2 Centroid(const Polygon& polygon);
Bounds BoundsOf(const Polygon& polygon);
// Even-odd rule, so it works for any simple polygon.
bool Contains(const Polygon& polygon, Vec2 point);
// The part of `subject` inside `convexClip` (Sutherland-Hodgman); either winding works.
Polygon ClipConvex(const Polygon& subject, const Polygon& convexClip);
// The part of `subject` on the side of the line a->b where `inside` lies.
Polygon ClipHalfPlane(const Polygon& subject, Vec2 a, Vec2 b, Vec2 inside);
Polygon RegularPolygon(Vec2 center, double radius, int sides, double rotation);
Polygon EllipsePolygon(Vec2 center, double rx, double ry, int segments);
Polygon RectPolygon(double x, double y, double width, double height);
Polygon ScaledAbout(const Polygon& polygon, Vec2 center, double factor);
// Points on the arc of a circle from angle a0 to a1 (radians, either direction), both ends included.
Polygon ArcPoints(Vec2 center, double radius, double a0, double a1, int segments);

}  // namespace BookGen
