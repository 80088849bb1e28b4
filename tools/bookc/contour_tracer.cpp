/*
 * Turns a mask into closed outlines in two passes. The first visits each cell of four neighbouring
 * samples and stores directed segments in two arrays indexed by grid edge: where the line goes
 * next, and the point where it crosses. The second follows those links from edge to edge until
 * each loop is used up, then takes hole and size from the signed area.
 */
#include "contour_tracer.h"

#include <algorithm>
#include <cmath>

namespace Bookc {
namespace {

enum Edge { kTop, kRight, kBottom, kLeft };

struct Segment {
  Edge a, b;
};

}  // namespace

std::vector<Contour> TraceContours(const Plane& mask, float level) {
  // Samples (i, j) are pixels (i - 1, j - 1) with a ring of empty samples around them.
  const int sw = mask.width + 2, sh = mask.height + 2;
  auto sample = [&](int i, int j) { return mask.get(i - 1, j - 1); };
  // Each grid edge has one id, even for horizontal and odd for vertical: with sw = 5, sample (2,
  // 1) owns 14 and 15. Neighbouring cells compute the same id for their shared edge, which is what
  // joins their segments.
  auto horizontal = [sw](int i, int j) { return (static_cast<size_t>(j) * sw + i) * 2; };
  auto vertical = [sw](int i, int j) { return (static_cast<size_t>(j) * sw + i) * 2 + 1; };

  // -1 means that no segment starts on this edge.
  std::vector<long> next(static_cast<size_t>(sw) * sh * 2, -1);
  std::vector<Point> at(next.size());

  for (int cy = 0; cy + 1 < sh; ++cy) {
    for (int cx = 0; cx + 1 < sw; ++cx) {
      const float tl = sample(cx, cy), tr = sample(cx + 1, cy), br = sample(cx + 1, cy + 1), bl = sample(cx, cy + 1);
      const bool itl = tl >= level, itr = tr >= level, ibr = br >= level, ibl = bl >= level;
      // One bit per inside corner, clockwise from 8 at the top left, so 5 is top right plus bottom
      // left. Cells all outside or all inside have no crossing.
      const int mask4 = (itl ? 8 : 0) | (itr ? 4 : 0) | (ibr ? 2 : 0) | (ibl ? 1 : 0);
      if (mask4 == 0 || mask4 == 15) continue;

      // Sample positions in pixel coordinates.
      const double x0 = cx - 0.5, y0 = cy - 0.5;
      auto lerp = [level](float v0, float v1) {
        // Called only for edges whose ends lie on different sides of the level, so the divisor is
        // not zero. The clamp keeps points off the samples: a corner exactly at the level would
        // otherwise collapse segments to zero length and leave the direction test without a sign.
        return std::clamp(static_cast<double>(level - v0) / (v1 - v0), 1e-3, 1.0 - 1e-3);
      };
      auto point = [&](Edge e) -> Point {
        switch (e) {
          case kTop: return {x0 + lerp(tl, tr), y0};
          case kRight: return {x0 + 1, y0 + lerp(tr, br)};
          case kBottom: return {x0 + lerp(bl, br), y0 + 1};
          case kLeft: return {x0, y0 + lerp(tl, bl)};
        }
        return {};
      };
      auto edgeId = [&](Edge e) {
        switch (e) {
          case kTop: return horizontal(cx, cy);
          case kRight: return vertical(cx + 1, cy);
          case kBottom: return horizontal(cx, cy + 1);
          case kLeft: return vertical(cx, cy);
        }
        return size_t{0};
      };
      // The corner that decides each segment's direction, and whether it is inside.
      auto reference = [&](Edge a, Edge b) -> std::pair<Point, bool> {
        const Edge lo = std::min(a, b), hi = std::max(a, b);
        if (lo == kTop && hi == kRight) return {{x0 + 1, y0}, itr};
        if (lo == kRight && hi == kBottom) return {{x0 + 1, y0 + 1}, ibr};
        if (lo == kBottom && hi == kLeft) return {{x0, y0 + 1}, ibl};
        return {{x0, y0}, itl};  // top-left: shared by top and left, and beside every split
      };

      Segment segments[2];
      int count = 1;
      // Two opposite inside corners can be joined or separate, and the mean decides. With 0.9 at
      // top left and bottom right, 0.3 elsewhere and level 0.5, the mean 0.6 joins them, so the
      // segments cut off the other two corners.
      const bool centreInside = (tl + tr + br + bl) / 4 >= level;
      switch (mask4) {
        case 1: case 14: segments[0] = {kLeft, kBottom}; break;
        case 2: case 13: segments[0] = {kBottom, kRight}; break;
        case 3: case 12: segments[0] = {kLeft, kRight}; break;
        case 4: case 11: segments[0] = {kTop, kRight}; break;
        case 6: case 9: segments[0] = {kTop, kBottom}; break;
        case 7: case 8: segments[0] = {kTop, kLeft}; break;
        case 5:  // top-right and bottom-left inside
          count = 2;
          if (centreInside) {
            segments[0] = {kTop, kLeft};
            segments[1] = {kBottom, kRight};
          } else {
            segments[0] = {kTop, kRight};
            segments[1] = {kLeft, kBottom};
          }
          break;
        case 10:  // top-left and bottom-right inside
          count = 2;
          if (centreInside) {
            segments[0] = {kTop, kRight};
            segments[1] = {kLeft, kBottom};
          } else {
            segments[0] = {kTop, kLeft};
            segments[1] = {kBottom, kRight};
          }
          break;
      }
      for (int s = 0; s < count; ++s) {
        Edge a = segments[s].a, b = segments[s].b;
        Point pa = point(a), pb = point(b);
        const auto [corner, cornerInside] = reference(a, b);
        // The sign tells on which side of the segment the reference corner lies.
        const double cross = (pb.x - pa.x) * (corner.y - pa.y) - (pb.y - pa.y) * (corner.x - pa.x);
        // Inside always lies on the positive side of the direction of travel.
        if ((cross > 0) != cornerInside) {
          std::swap(a, b);
          std::swap(pa, pb);
        }
        // A line leaving one cell enters the next through the same edge with the same inside side,
        // so each crossed edge gets one successor.
        next[edgeId(a)] = static_cast<long>(edgeId(b));
        at[edgeId(a)] = pa;
      }
    }
  }

  std::vector<Contour> contours;
  for (size_t start = 0; start < next.size(); ++start) {
    if (next[start] < 0) continue;
    Contour contour;
    size_t e = start;
    while (next[e] >= 0) {
      contour.points.push_back(at[e]);
      const size_t following = static_cast<size_t>(next[e]);
      // Clearing the link as it is followed ends the walk back at the start and keeps the outer
      // loop from tracing the same contour again.
      next[e] = -1;
      e = following;
    }
    if (contour.points.size() < 3) continue;
    const double area = SignedArea(contour.points);
    contour.hole = area < 0;
    contour.area = std::fabs(area);
    contours.push_back(std::move(contour));
  }
  return contours;
}

}  // namespace Bookc
