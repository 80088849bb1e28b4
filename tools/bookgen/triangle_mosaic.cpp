/*
 * Fills a large outline with equilateral triangles, one sticker each. Draw picks the layout whose
 * triangle count is near the target, builds its outline on a triangular lattice, and keeps the
 * lattice triangles whose centre falls inside. OutlinePolygon and Draw must use the same lattice
 * vectors, or the tiles would no longer meet the outline. Tiles are then coloured in rings or by a
 * graph colouring.
 */
#include "bookgen/triangle_mosaic.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

const double kSqrt3 = std::sqrt(3.0);

enum class Outline { Pyramid, Hexagon, Star, Diamond };

struct Layout {
  Outline outline;
  int size;      // rows of the pyramid or diamond
  int count;     // triangles it holds
  double side;   // triangle side that fits the picture
};

// Each count must equal the triangles that fit the outline, since Draw chooses by it. A pyramid of
// 4 rows holds 16 with side 185; a diamond of size 3 holds 18, and its side makes it 900 tall.
std::vector<Layout> Layouts() {
  std::vector<Layout> all;
  for (int n = 3; n <= 6; ++n) all.push_back({Outline::Pyramid, n, n * n, 740.0 / n});
  all.push_back({Outline::Hexagon, 2, 24, 185.0});
  all.push_back({Outline::Star, 1, 12, 240.0});
  for (int n = 2; n <= 4; ++n) all.push_back({Outline::Diamond, n, 2 * n * n, 900.0 / (n * kSqrt3)});
  return all;
}

// The outline with lattice corners, centred later; the lattice has one vertex at the origin.
Polygon OutlinePolygon(const Layout& layout) {
  const double s = layout.side;
  const Vec2 e1{s, 0};
  // Negative y points up on the canvas, so e2 leads up and to the right.
  const Vec2 e2{s / 2, -s * kSqrt3 / 2};
  const double n = layout.size;
  switch (layout.outline) {
    case Outline::Pyramid:
      return {{0, 0}, e1 * n, e2 * n};
    case Outline::Hexagon:
      return {e1 * n, e2 * n, (e2 - e1) * n, e1 * -n, e2 * -n, (e1 - e2) * n};
    case Outline::Star: {
      Polygon star;
      // Even corners are the inner ones at distance s, odd corners the tips at s times the root of
      // 3. Both fall on lattice vertices.
      for (int i = 0; i < 12; ++i)
        star.push_back(Vec2::Polar(i % 2 == 0 ? s : s * kSqrt3, -std::numbers::pi / 6 * i));
      return star;
    }
    case Outline::Diamond:
      return {{0, 0}, e2 * n, (e2 * 2 - e1) * n, (e2 - e1) * n};
  }
  return {};
}

}  // namespace

BookFamily::TitleWords TriangleMosaic::Titles() const {
  return {{"Triangle", "Prism", "Crystal", "Sparkle", "Glitter", "Starlight", "Jewel"},
          {"Mosaic", "Tiles", "Gem", "Puzzle", "Pattern"}};
}

void TriangleMosaic::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  const std::vector<Layout> layouts = Layouts();
  const Layout* best = &layouts.front();
  double bestScore = 1e9;
  for (const Layout& l : layouts) {
    // The random part lets near misses win: for a target of 16, the 16-triangle pyramid scores 0
    // to 2.5 and the 18-triangle diamond 2 to 4.5.
    const double score = std::abs(l.count - target) + rng.Uniform(0, 2.5);
    if (score < bestScore) {
      bestScore = score;
      best = &l;
    }
  }
  const Layout layout = *best;
  const Polygon outline = OutlinePolygon(layout);
  const Vec2 shift = Vec2{kWidth / 2, kHeight / 2} - BoundsOf(outline).Center();

  const double s = layout.side;
  const Vec2 e1{s, 0};
  const Vec2 e2{s / 2, -s * kSqrt3 / 2};
  std::vector<Polygon> tiles;
  std::vector<bool> pointsUp;
  // The range is wider than any layout needs; the largest diamond reaches b = 8.
  for (int a = -14; a <= 14; ++a) {
    for (int b = -14; b <= 14; ++b) {
      const Vec2 v = e1 * a + e2 * b;
      const Polygon up = {v, v + e1, v + e2};
      const Polygon down = {v + e1, v + e1 + e2, v + e2};
      for (const Polygon* t : {&up, &down}) {
        // The outline runs along lattice lines, so a triangle's centre is clearly inside or
        // outside, never on the edge. The test comes before the shift because the outline is not
        // shifted either.
        if (!Contains(outline, Centroid(*t))) continue;
        Polygon placed;
        for (Vec2 p : *t) placed.push_back(p + shift);
        tiles.push_back(placed);
        pointsUp.push_back(t == &up);
      }
    }
  }

  canvas.BeginBackground();
  PastelBackdrop(canvas, rng, palette.pastel);
  const Style twinkle = Style::Flat(palette.pastel.Darker(0.12));
  for (int i = 0; i < 10; ++i) {
    const Vec2 c{rng.Uniform(30, kWidth - 30), rng.Uniform(30, kHeight - 30)};
    canvas.Shape(StarPolygon(c, 16, 6, 4, 0), twinkle);
  }
  Polygon frame;
  for (Vec2 p : outline) frame.push_back(p + shift);
  canvas.Shape(frame, Style::Flat(palette.pastel.Darker(0.08)));

  // Rings around the middle share a pair of colours, up and down triangles taking one each,
  // so neighbours always differ and the whole reads as a kaleidoscope.
  const bool rings = rng.Chance(0.6);
  const int n = static_cast<int>(palette.colors.size());
  std::vector<int> colors;
  if (rings) {
    const Vec2 middle = Centroid(frame);
    const int offset = rng.Int(0, n - 1);
    for (size_t i = 0; i < tiles.size(); ++i) {
      // Around a lattice vertex the six nearest centres lie 0.58 s away and land in ring 0; the
      // next ones, at 1.15 s, land in ring 1.
      const int ring = static_cast<int>(Distance(Centroid(tiles[i]), middle) / (s * 0.6));
      colors.push_back((offset + 2 * ring + (pointsUp[i] ? 0 : 1)) % n);
    }
  } else {
    colors = ColorGraph(Neighbours(tiles), n, rng);
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    canvas.BeginSticker();
    DrawTile(canvas, tiles[i], palette.At(static_cast<size_t>(colors[i])));
  }
  canvas.End();
}

}  // namespace BookGen
