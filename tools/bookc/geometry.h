#pragma once
#include <cstddef>
#include <vector>

namespace Bookc {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
using Polygon = std::vector<Point>;

// Shoelace area; positive for counter-clockwise with y up (clockwise on screen, y down).
double SignedArea(const Polygon& polygon);
// Even-odd test of one polygon.
bool Contains(const Polygon& polygon, Point p);
// Even-odd test over several paths read together, as a polygon collider reads them.
bool ContainsEvenOdd(const std::vector<Polygon>& paths, Point p);

}  // namespace Bookc
