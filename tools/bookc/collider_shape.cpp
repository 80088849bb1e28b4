#include "collider_shape.h"

#include <algorithm>
#include <cmath>

#include "contour_tracer.h"
#include "polygon_simplifier.h"

namespace Bookc {
namespace {

constexpr double kTolerancePx = 1.5;
// Islands smaller than this (square pixels, or this share of the main outline) are specks
// nobody aims a sticker at.
constexpr double kMinIslandArea = 64.0;
constexpr double kMinIslandShare = 0.05;

double Round4(double v) {
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0 ? 0.0 : r;  // no "-0" in the output
}

}  // namespace

std::vector<Polygon> TraceColliderPaths(const Plane& alpha, Point anchor, double pixelsPerUnit) {
  std::vector<Contour> outlines = TraceContours(alpha, 0.5f);
  std::erase_if(outlines, [](const Contour& c) { return c.hole; });
  std::stable_sort(outlines.begin(), outlines.end(), [](const Contour& a, const Contour& b) { return a.area > b.area; });

  std::vector<Polygon> kept;
  for (const Contour& outline : outlines) {
    if (!kept.empty() && (outline.area < kMinIslandArea || outline.area < kMinIslandShare * outlines[0].area)) break;
    // An island inside a kept outline sits in one of its holes, and holes are filled.
    const bool enclosed = std::any_of(kept.begin(), kept.end(),
                                      [&](const Polygon& k) { return Contains(k, outline.points.front()); });
    if (enclosed) continue;
    Polygon simple = SimplifyClosed(outline.points, kTolerancePx);
    if (simple.size() >= 3) kept.push_back(std::move(simple));
  }

  std::vector<Polygon> paths;
  for (const Polygon& pixels : kept) {
    Polygon local;
    for (const Point& p : pixels) local.push_back({Round4((p.x - anchor.x) / pixelsPerUnit), Round4((anchor.y - p.y) / pixelsPerUnit)});
    // Rounding can flatten a sliver to no area at all, and such an outline catches no drop.
    if (SignedArea(local) == 0) continue;
    if (SignedArea(local) < 0) std::reverse(local.begin(), local.end());
    paths.push_back(std::move(local));
  }
  return paths;
}

}  // namespace Bookc
