/*
 * Checks the building blocks for generated drawings: number formatting, polygon clipping and
 * containment, the canvas's sticker measurements, arc sampling and the colouring of neighbouring
 * cells. Expected values come from simple shapes whose areas and sizes can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bookgen/canvas.h"
#include "bookgen/drawing_kit.h"
#include "bookgen/polygon.h"
#include "bookgen/svg_number.h"

using namespace BookGen;

TEST(SvgNumber, OneDecimalNoTrailingZeroNoNegativeZero) {
  EXPECT_EQ(SvgNumber(12.0), "12");
  EXPECT_EQ(SvgNumber(12.34), "12.3");
  EXPECT_EQ(SvgNumber(-0.04), "0");
  EXPECT_EQ(SvgNumber(-3.96), "-4");
  // The value 1000000.25 is exact in binary, so this is a true tie that must round up to .3; it
  // also shows that large numbers are written without an exponent.
  EXPECT_EQ(SvgNumber(1e6 + 0.25), "1000000.3");
}

TEST(Polygon, ClipConvexKeepsTheOverlapWhicheverWayTheClipWinds) {
  const Polygon square = RectPolygon(0, 0, 100, 100);
  // The corner beyond x + y = 150 is cut away.
  Polygon triangle = {{0, 0}, {150, 0}, {0, 150}};
  // The line x + y = 150 cuts off a right triangle with legs of 50, so 50 * 50 / 2 = 1250 is lost.
  EXPECT_NEAR(Area(ClipConvex(square, triangle)), 10000.0 - 1250.0, 1e-6);
  std::reverse(triangle.begin(), triangle.end());
  EXPECT_NEAR(Area(ClipConvex(square, triangle)), 8750.0, 1e-6);
  EXPECT_TRUE(ClipConvex(square, RectPolygon(200, 200, 10, 10)).empty());
}

TEST(Polygon, ContainsFollowsConcaveOutlines) {
  // An L shape: the notch is outside.
  const Polygon l = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
  EXPECT_TRUE(Contains(l, {20, 80}));
  EXPECT_TRUE(Contains(l, {80, 20}));
  EXPECT_FALSE(Contains(l, {80, 80}));
}

TEST(Canvas, MeasuresStickersWithAndWithoutTheirOutline) {
  Canvas canvas(800, 1000);
  canvas.BeginBackground();
  canvas.Rect(0, 0, 800, 1000, 0, Style::Flat(Color::Hex("#ffffff")));
  canvas.BeginSticker();
  canvas.Circle({100, 100}, 40, Style::Outlined(Color::Hex("#ff0000"), 6));
  canvas.BeginSticker();
  PathData line;
  line.MoveTo({300, 300}).LineTo({400, 300});
  canvas.Path(line, Style::OutlineOnly(4));
  canvas.End();

  ASSERT_EQ(canvas.Stickers().size(), 2u);
  const StickerShape& circle = canvas.Stickers()[0];
  EXPECT_NEAR(circle.bounds.Width(), 80, 0.5);
  // Bounds ignore the outline, while ink includes it: half of the 6 unit stroke lies outside each
  // edge, so 80 + 3 + 3 = 86.
  EXPECT_NEAR(circle.ink.Width(), 86, 0.5);
  EXPECT_EQ(circle.silhouette.size(), 1u);
  // A bare stroke has a size but no filled silhouette.
  const StickerShape& stroke = canvas.Stickers()[1];
  EXPECT_NEAR(stroke.bounds.Width(), 100, 1e-9);
  EXPECT_TRUE(stroke.silhouette.empty());
  const std::string svg = canvas.Svg();
  EXPECT_NE(svg.find("<g id=\"sticker-2\""), std::string::npos);
  EXPECT_EQ(svg.find("<g id=\"sticker-3\""), std::string::npos);
}

TEST(PathData, ArcsAreSampledForBounds) {
  PathData p;
  p.MoveTo({100, 0}).ArcTo({0, 0}, 100, 0, std::acos(-1.0)).Close();
  const Bounds b = BoundsOf(p.Subpaths().front());
  // Both ends of the arc lie at y = 0, so bounds taken from the end points alone would miss this
  // height.
  EXPECT_NEAR(b.maxY, 100, 0.5);  // a clockwise half turn from +x passes through +y
  EXPECT_NEAR(b.minX, -100, 1e-6);
  EXPECT_NE(p.Text().find("A100,100 0 0 1 -100,0"), std::string::npos);
}

TEST(DrawingKit, NeighbourColoursDifferOnAGrid) {
  std::vector<Polygon> cells;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) cells.push_back(RectPolygon(c * 100.0, r * 100.0, 100, 100));
  const auto neighbours = Neighbours(cells);
  // Index 12 is row 2, column 2, as 2 * 5 + 2. Cells that meet only at a corner do not count, or
  // there would be eight.
  EXPECT_EQ(neighbours[12].size(), 4u);  // the middle cell touches four by an edge
  Rng rng(3);
  // No cell in this grid has more than four neighbours, so five colours suffice in whatever order
  // the cells are coloured.
  const auto colors = ColorGraph(neighbours, 5, rng);
  for (size_t i = 0; i < cells.size(); ++i)
    for (int j : neighbours[i]) EXPECT_NE(colors[i], colors[static_cast<size_t>(j)]);
}
