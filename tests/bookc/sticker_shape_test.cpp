/*
 * Checks the path from a sticker's alpha mask to its collider and to its numbered slot picture.
 * The shapes are painted from simple formulas, so the expected areas and positions can be worked
 * out by hand. Masks count in pixels with y down, while collider paths count in world units around
 * an anchor with y up; with the scale of 100 used in most tests, 100 pixels make one unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "collider_shape.h"
#include "contour_tracer.h"
#include "geometry.h"
#include "slot_look.h"

using Bookc::Image;
using Bookc::Plane;
using Bookc::Point;
using Bookc::Polygon;

namespace {

// A mask painted from a predicate over pixel centres, with 4x supersampled edges.
Plane Mask(int w, int h, const std::function<bool(double, double)>& inside) {
  // Each pixel takes 16 samples, at offsets 0.125, 0.375, 0.625 and 0.875 along both axes, and
  // stores the share that hit. An edge through the middle of a pixel gives 8/16 = 0.5, the
  // threshold the tracer test uses.
  Plane plane(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
      plane.at(x, y) = hits / 16.0f;
    }
  return plane;
}

bool InCircle(double x, double y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) <= r; }

// Sums signed areas, so a path wound the other way would lower the total.
double TotalArea(const std::vector<Polygon>& paths) {
  double area = 0;
  for (const Polygon& p : paths) area += Bookc::SignedArea(p);
  return area;
}

TEST(ContourTracer, OutlinesAndHolesRunOppositeWays) {
  const Plane ring = Mask(60, 60, [](double x, double y) { return InCircle(x, y, 30, 30, 25) && !InCircle(x, y, 30, 30, 12); });
  const auto contours = Bookc::TraceContours(ring, 0.5f);
  ASSERT_EQ(contours.size(), 2u);
  // The tracer's order isn't assumed: the hole flag decides which contour is which. If both had
  // the same flag, one of the two flag checks below would fail.
  const auto& outer = contours[0].hole ? contours[1] : contours[0];
  const auto& hole = contours[0].hole ? contours[0] : contours[1];
  EXPECT_FALSE(outer.hole);
  EXPECT_TRUE(hole.hole);
  // Areas are in square pixels, about 1963 for the outline and 452 for the hole. Both are expected
  // positive; the flag, not the sign, marks the hole.
  EXPECT_NEAR(outer.area, std::numbers::pi * 25 * 25, 25);
  EXPECT_NEAR(hole.area, std::numbers::pi * 12 * 12, 12);
}

TEST(ColliderShape, AnOutlineThatRoundsToNoAreaIsLeftOut) {
  // At this scale every corner of a 6-pixel square rounds to the anchor: the path would catch no
  // drop, so none is written and the compiler refuses the sticker as too thin.
  const Plane speck = Mask(10, 10, [](double x, double y) { return x >= 2 && x <= 8 && y >= 2 && y <= 8; });
  // At 100 pixels per unit the square is 0.06 units wide and keeps its path; at 1e6 it shrinks to
  // 0.000006.
  EXPECT_EQ(Bookc::TraceColliderPaths(speck, {5, 5}, 100).size(), 1u);
  EXPECT_TRUE(Bookc::TraceColliderPaths(speck, {5, 5}, 1e6).empty());
}

TEST(ColliderShape, CircleAreaAndCentre) {
  const Plane disc = Mask(80, 80, [](double x, double y) { return InCircle(x, y, 40, 40, 30); });
  const auto paths = Bookc::TraceColliderPaths(disc, {40, 40}, 100);
  ASSERT_EQ(paths.size(), 1u);
  // Simplifying cuts chords inside the curve: a little area is lost, never gained.
  EXPECT_LT(TotalArea(paths), std::numbers::pi * 0.3 * 0.3);
  // The radius of 30 pixels becomes 0.3 units, an area of about 0.283, so simplifying may cost at
  // most 4 percent. The points at 0.29 and 0.31 then bracket the edge.
  EXPECT_GT(TotalArea(paths), 0.96 * std::numbers::pi * 0.3 * 0.3);
  EXPECT_TRUE(Bookc::Contains(paths[0], {0, 0}));
  EXPECT_TRUE(Bookc::Contains(paths[0], {0, 0.29}));
  EXPECT_FALSE(Bookc::Contains(paths[0], {0, 0.31}));
}

TEST(ColliderShape, HolesAreFilledAndIslandsInsideThemDropped) {
  const Plane target = Mask(80, 80, [](double x, double y) {
    return (InCircle(x, y, 40, 40, 35) && !InCircle(x, y, 40, 40, 20)) || InCircle(x, y, 40, 40, 8);
  });
  const auto paths = Bookc::TraceColliderPaths(target, {40, 40}, 100);
  ASSERT_EQ(paths.size(), 1u);
  // The point is pixel (54, 40), 14 from the centre: between the island's radius 8 and the ring's
  // inner radius 20, where the mask itself is empty.
  EXPECT_TRUE(Bookc::ContainsEvenOdd(paths, {0.14, 0}));  // in the filled ring gap
}

TEST(ColliderShape, SizeableIslandsStaySpecksGo) {
  // Two equal discs, y flipped into world units around (50, 30), plus a 3 px speck.
  const Plane mask = Mask(100, 60, [](double x, double y) {
    return InCircle(x, y, 25, 30, 15) || InCircle(x, y, 75, 30, 15) || (x > 48 && x < 51 && y > 5 && y < 8);
  });
  const auto paths = Bookc::TraceColliderPaths(mask, {50, 30}, 100);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_TRUE(Bookc::ContainsEvenOdd(paths, {-0.25, 0}));
  EXPECT_TRUE(Bookc::ContainsEvenOdd(paths, {0.25, 0}));
  EXPECT_FALSE(Bookc::ContainsEvenOdd(paths, {0, 0}));
  // Maps back to pixel (49.5, 6.5), the middle of the speck: 50 - 0.5 across and 30 - 23.5 down.
  EXPECT_FALSE(Bookc::ContainsEvenOdd(paths, {-0.005, 0.235}));
  for (const Polygon& p : paths) EXPECT_GT(Bookc::SignedArea(p), 0);
}

TEST(ColliderShape, YRunsUp) {
  // A blob in the top half of the mask lies above the anchor in world units.
  const Plane mask = Mask(40, 40, [](double x, double y) { return x > 10 && x < 30 && y > 4 && y < 16; });
  const auto paths = Bookc::TraceColliderPaths(mask, {20, 20}, 100);
  ASSERT_EQ(paths.size(), 1u);
  // With the anchor at row 20, 0.1 units up is row 10, inside the blob's rows 4 to 16; 0.1 down is
  // row 30, outside it.
  EXPECT_TRUE(Bookc::Contains(paths[0], {0, 0.1}));
  EXPECT_FALSE(Bookc::Contains(paths[0], {0, -0.1}));
}

// Gives the mask one flat colour whose red of 200 lies above the 150 limit the slot test uses for
// dark pixels, so the fill colour itself can't count as number ink.
Image Silhouette(const Plane& alpha) {
  Image image(alpha.width, alpha.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.px(x, y);
      p[0] = 200;
      p[1] = 40;
      p[2] = 40;
      p[3] = static_cast<uint8_t>(std::lround(alpha.at(x, y) * 255));
    }
  return image;
}

TEST(SlotLook, TinyShapesStillShowTheirNumberInside) {
  for (int size : {16, 24, 40}) {
    // Leaves a margin of 4 pixels on every side, giving misplaced digits somewhere to show up.
    const int w = size + 8;
    const Image slot = Bookc::MakeSlotLook(Silhouette(Mask(w, w, [&](double x, double y) {
                                             return x > 4 && x < 4 + size && y > 4 && y < 4 + size;
                                           })),
                                           17)
                            .image;
    int dark = 0, spilled = 0;
    for (int y = 0; y < slot.height; ++y)
      for (int x = 0; x < slot.width; ++x) {
        const uint8_t* p = slot.px(x, y);
        const bool inside = x >= 4 && x < 4 + size && y >= 4 && y < 4 + size;
        // Nearly transparent pixels count too, since any alpha above 0 qualifies. For size 16 more
        // than 8 dark pixels must fall inside the square and none in the margin.
        if (p[3] > 0 && p[0] < 150) (inside ? dark : spilled)++;
      }
    EXPECT_GT(dark, size / 2) << size;
    EXPECT_EQ(spilled, 0) << size;
  }
}

}  // namespace
