/*
 * Draws a window whose panes are Voronoi cells. Scatter throws random sites into the outline,
 * Cells cuts the outline into one pane per site, and a few rounds of moving sites to their pane's
 * centroid even out the sizes. Draw repeats this until Usable accepts the panes, then paints wall,
 * frame and panes from back to front.
 */
#include "bookgen/stained_glass.h"

#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr int kRelaxSteps = 5;
constexpr int kAttempts = 80;

Polygon ArchWindow() {
  const double left = 110;
  const double right = 690;
  // The radius is 290, which puts the arc's centre at y 360 and its crown at y 70.
  const double radius = (right - left) / 2;
  const Vec2 top{400, 70 + radius};
  Polygon p = ArcPoints(top, radius, std::numbers::pi, 2 * std::numbers::pi, 24);
  p.push_back({right, 930});
  p.push_back({left, 930});
  return p;
}

Polygon RoseWindow() { return EllipsePolygon({400, 500}, 360, 360, 48); }

// Each cell starts as the whole window and is cut along the perpendicular bisector towards every
// other site, keeping the side that holds its own site. Cells come out in site order, and the
// relaxing loop in Draw relies on that.
std::vector<Polygon> Cells(const std::vector<Vec2>& sites, const Polygon& window) {
  std::vector<Polygon> cells;
  for (size_t i = 0; i < sites.size(); ++i) {
    Polygon cell = window;
    for (size_t j = 0; j < sites.size() && !cell.empty(); ++j) {
      if (i == j) continue;
      const Vec2 mid = (sites[i] + sites[j]) * 0.5;
      const Vec2 d = sites[j] - sites[i];
      cell = ClipHalfPlane(cell, mid, mid + Vec2{-d.y, d.x}, sites[i]);
    }
    cells.push_back(cell);
  }
  return cells;
}

// Darts thrown at the window, kept when far enough from the others.
std::vector<Vec2> Scatter(Rng& rng, const Polygon& window, int count) {
  const Bounds b = BoundsOf(window);
  // Three quarters of the side of a square with the average pane's area. The rose covers about
  // 407,000 square units, so 20 panes give a spacing of about 107.
  const double spacing = 0.75 * std::sqrt(Area(window) / count);
  std::vector<Vec2> sites;
  // The cap on tries ends the search when the window is too full, so fewer than count sites can
  // come back.
  for (int tries = 0; tries < 20000 && static_cast<int>(sites.size()) < count; ++tries) {
    const Vec2 p{rng.Uniform(b.minX, b.maxX), rng.Uniform(b.minY, b.maxY)};
    if (!Contains(window, p)) continue;
    bool clear = true;
    for (Vec2 q : sites) clear = clear && Distance(p, q) >= spacing;
    if (clear) sites.push_back(p);
  }
  return sites;
}

bool Usable(const std::vector<Polygon>& cells) {
  for (const Polygon& c : cells) {
    const Bounds b = BoundsOf(c);
    if (c.size() < 3 || b.Width() < BookFamily::kMinStickerSize + 10 || b.Height() < BookFamily::kMinStickerSize + 10)
      return false;
    // A pane squeezed into a wedge is hard to pick up even when its box is big enough.
    if (Area(c) < 0.45 * b.Width() * b.Height() * 0.5) return false;
  }
  return true;
}

}  // namespace

BookFamily::TitleWords StainedGlass::Titles() const {
  return {{"Stained Glass", "Chapel", "Cathedral", "Sunlit", "Jewel", "Lantern", "Morning"},
          {"Window", "Rose", "Light", "Glow"}};
}

void StainedGlass::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  const bool rose = rng.Chance(0.4);
  const Polygon window = rose ? RoseWindow() : ArchWindow();

  std::vector<Polygon> cells;
  int count = target;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::vector<Vec2> sites = Scatter(rng, window, count);
    for (int step = 0; step < kRelaxSteps; ++step) {
      cells = Cells(sites, window);
      for (size_t i = 0; i < sites.size(); ++i) sites[i] = Centroid(cells[i]);
    }
    // The last relaxing step moved the sites after cutting, so cut again to match the final
    // positions.
    cells = Cells(sites, window);
    if (Usable(cells) && static_cast<int>(cells.size()) >= kMinStickers) break;
    // Every few failures, ask for one pane fewer: big panes always fit.
    if (attempt % 3 == 2 && count > kMinStickers) --count;
  }

  canvas.BeginBackground();
  const Color stone = palette.pastel.Mix(Color{214, 208, 200}, 0.55);
  canvas.Rect(0, 0, kWidth, kHeight, 0, Style::Flat(stone));
  const Style joint = Style::Line(stone.Darker(0.1), 4);
  for (double y = 60; y < kHeight; y += 80) {
    PathData row;
    row.MoveTo({0, y}).LineTo({kWidth, y});
    canvas.Path(row, joint);
    // Shifts every other row by half a brick: y 60 gives row 0 and offset 0, y 140 gives row 1 and
    // offset 70.
    const double offset = static_cast<int>(y / 80) % 2 == 0 ? 0 : 70;
    for (double x = offset; x < kWidth; x += 140) {
      PathData j;
      j.MoveTo({x, y}).LineTo({x, y + 80});
      canvas.Path(j, joint);
    }
  }
  const Vec2 middle = Centroid(window);
  // The larger surround goes first, so the window painted over it leaves a rim.
  canvas.Shape(ScaledAbout(window, middle, 1.07), Style::Outlined(stone.Lighter(0.45), 6));
  canvas.Shape(window, Style::Outlined(palette.pastel.Lighter(0.3), 6));
  if (!rose) canvas.Rect(80, 925, 640, 34, 8, Style::Outlined(stone.Lighter(0.3), 5));

  const auto colors = ColorGraph(Neighbours(cells), static_cast<int>(palette.colors.size()), rng);
  for (size_t i = 0; i < cells.size(); ++i) {
    canvas.BeginSticker();
    DrawTile(canvas, cells[i], palette.At(static_cast<size_t>(colors[i])));
  }
  canvas.End();
}

}  // namespace BookGen
