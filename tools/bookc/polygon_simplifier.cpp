/*
 * Simplifies a closed ring by cutting it into two open chains, at point 0 and at the point
 * farthest from it, and running Douglas–Peucker on both with an explicit stack instead of
 * recursion. The chains mark one shared keep array, from which the result is collected in the
 * original order.
 */
#include "polygon_simplifier.h"

#include <cmath>
#include <vector>

namespace Bookc {
namespace {

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  // Clamping measures to the segment's ends rather than along its endless line. For a=(0,0),
  // b=(10,0) and p=(13,4), t drops from 1.3 to 1 and the distance is 5, not 4.
  t = std::fmax(0.0, std::fmin(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Marks the points to keep between first and last (indices into a chain, both kept).
void Simplify(const std::vector<Point>& chain, size_t first, size_t last, double tolerance, std::vector<bool>& keep) {
  std::vector<std::pair<size_t, size_t>> spans{{first, last}};
  while (!spans.empty()) {
    const auto [a, b] = spans.back();
    spans.pop_back();
    // A span with no inner points leaves this at -1, so with a tolerance of zero or more it is not
    // split again.
    double worst = -1;
    size_t worstAt = a;
    for (size_t i = a + 1; i < b; ++i) {
      const double d = DistanceToSegment(chain[i], chain[a], chain[b]);
      if (d > worst) {
        worst = d;
        worstAt = i;
      }
    }
    if (worst > tolerance) {
      keep[worstAt] = true;
      spans.push_back({a, worstAt});
      spans.push_back({worstAt, b});
    }
  }
}

}  // namespace

Polygon SimplifyClosed(const Polygon& polygon, double tolerance) {
  const size_t n = polygon.size();
  if (n < 4) return polygon;
  size_t far = 0;
  double farthest = -1;
  for (size_t i = 1; i < n; ++i) {
    const double d = std::hypot(polygon[i].x - polygon[0].x, polygon[i].y - polygon[0].y);
    if (d > farthest) {
      farthest = d;
      far = i;
    }
  }
  // The ring opened at point 0 and closed again on it: 0 .. far .. n (= 0).
  std::vector<Point> chain(polygon.begin(), polygon.end());
  chain.push_back(polygon[0]);
  std::vector<bool> keep(chain.size(), false);
  keep[0] = keep[far] = true;
  Simplify(chain, 0, far, tolerance, keep);
  Simplify(chain, far, n, tolerance, keep);
  Polygon out;
  // Index n repeats point 0 and is left out, so the ring comes back without a doubled start.
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(chain[i]);
  return out;
}

}  // namespace Bookc
