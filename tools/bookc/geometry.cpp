/*
 * Area and point tests for polygons whose last point joins back to the first without being
 * repeated.
 */
#include "geometry.h"

namespace Bookc {

double SignedArea(const Polygon& polygon) {
  double twice = 0;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

bool Contains(const Polygon& polygon, Point p) {
  bool inside = false;
  for (size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    // The uneven comparison counts a shared corner once and skips horizontal edges, so the
    // division never has a zero divisor.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool ContainsEvenOdd(const std::vector<Polygon>& paths, Point p) {
  bool inside = false;
  for (const Polygon& path : paths)
    if (path.size() >= 3 && Contains(path, p)) inside = !inside;
  return inside;
}

}  // namespace Bookc
