/*
 * Draws a honeycomb page in which each hexagon is a separate sticker. Draw picks an ellipse and
 * calls Honeycomb with ever smaller radii until enough cells fit, then trims and recentres the
 * result before painting. The cell list has to be final before ColorGraph runs, because colours
 * and cells are matched by index.
 */
#include "bookgen/hexagon_mosaic.h"

#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

// Pointy-top hexagons whose centres lie inside an ellipse around the picture's middle.
std::vector<Polygon> Honeycomb(double radius, Vec2 center, double rx, double ry) {
  std::vector<Polygon> cells;
  // Touching pointy-top hexagons sit sqrt(3) * radius apart along a row and 1.5 * radius between
  // rows: 173.2 and 150 for a radius of 100.
  const double dx = std::sqrt(3.0) * radius;
  const double dy = 1.5 * radius;
  for (int row = -12; row <= 12; ++row) {
    for (int col = -12; col <= 12; ++col) {
      // Odd rows move half a cell sideways so they nest. The test is != 0 rather than == 1 because
      // -1 % 2 is -1.
      const Vec2 c{center.x + dx * (col + (row % 2 != 0 ? 0.5 : 0.0)), center.y + dy * row};
      const double u = (c.x - center.x) / rx;
      const double v = (c.y - center.y) / ry;
      if (u * u + v * v > 1.0) continue;
      Polygon hex = RegularPolygon(c, radius, 6, std::numbers::pi / 6);
      const Bounds b = BoundsOf(hex);
      // A cell that would cross the 12-unit margin is dropped whole, not cut.
      if (b.minX < 12 || b.maxX > BookFamily::kWidth - 12 || b.minY < 12 || b.maxY > BookFamily::kHeight - 12) continue;
      cells.push_back(hex);
    }
  }
  return cells;
}

}  // namespace

BookFamily::TitleWords HexagonMosaic::Titles() const {
  return {{"Honeycomb", "Beehive", "Busy Bee", "Golden Hive", "Hexagon", "Honey Pot"},
          {"Meadow", "Garden", "Mosaic", "Tiles", "Party", "Sunshine"}};
}

void HexagonMosaic::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  const Vec2 center{kWidth / 2 + rng.Uniform(-10, 10), kHeight / 2 + rng.Uniform(-10, 10)};
  const double rx = rng.Uniform(315, 350);
  const double ry = rng.Uniform(420, 460);
  // Largest hexagons that still give at least `target` cells; the smallest allowed size wins
  // when even that cannot reach it.
  std::vector<Polygon> cells;
  // Between its flat sides a hexagon measures sqrt(3) * radius, so the smallest radius still
  // leaves about 7 units above kMinStickerSize.
  const double minRadius = kMinStickerSize / std::sqrt(3.0) + 4;
  for (double radius = 200; radius >= minRadius; radius -= 2) {
    cells = Honeycomb(radius, center, rx, ry);
    if (static_cast<int>(cells.size()) >= target) break;
  }
  while (static_cast<int>(cells.size()) > kMaxStickers) cells.pop_back();
  // The ellipse test leaves the comb lopsided; centre what was kept.
  Bounds all;
  for (const Polygon& cell : cells) all.Add(BoundsOf(cell));
  // The kept cells already fitted between the 12-unit margins, so centring them cannot push any
  // past a margin.
  const Vec2 shift = Vec2{kWidth / 2, kHeight / 2} - all.Center();
  for (Polygon& cell : cells)
    for (Vec2& p : cell) p = p + shift;

  canvas.BeginBackground();
  PastelBackdrop(canvas, rng, palette.pastel);
  // Little bees' flight paths in the margins.
  const Style trail = Style::Line(palette.pastel.Darker(0.18), 4);
  for (int i = 0; i < 3; ++i) {
    const double y = rng.Uniform(60, kHeight - 60);
    // The curve runs 70 units to the right of x, so the rightmost start still ends 10 units inside
    // the edge.
    const double x = rng.Chance(0.5) ? rng.Uniform(20, 80) : rng.Uniform(kWidth - 140, kWidth - 80);
    PathData p;
    p.MoveTo({x, y}).CubicTo({x + 20, y - 40}, {x + 50, y + 40}, {x + 70, y});
    canvas.Path(p, trail);
  }

  const auto colors = ColorGraph(Neighbours(cells), static_cast<int>(palette.colors.size()), rng);
  const bool flowers = rng.Chance(0.5);
  for (size_t i = 0; i < cells.size(); ++i) {
    canvas.BeginSticker();
    const Color color = palette.At(static_cast<size_t>(colors[i]));
    DrawTile(canvas, cells[i], color);
    const Vec2 c = Centroid(cells[i]);
    const double r = Distance(c, cells[i][0]);
    if (flowers) {
      const Style petal = Style::Flat(color.Lighter(0.5));
      // Petals reach 0.38 r from the centre, well inside the flat sides at about 0.87 r.
      for (int k = 0; k < 6; ++k) canvas.Circle(c + Vec2::Polar(r * 0.24, k * std::numbers::pi / 3), r * 0.14, petal);
      canvas.Circle(c, r * 0.13, Style::Flat(color.Darker(0.25)));
    } else {
      canvas.Shape(RegularPolygon(c, r * 0.3, 6, std::numbers::pi / 6), Style::Line(color.Darker(0.2), 4));
    }
  }
  canvas.End();
}

}  // namespace BookGen
