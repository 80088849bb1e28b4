/*
 * Builds the shapes, backdrops and layout helpers that several books draw with. The shape
 * functions only return outlines, while DrawTile and the backdrops paint straight onto the canvas
 * in back-to-front order. Neighbours and ColorGraph form a pair: the first turns polygons into
 * lists of touching pieces, and the second takes those lists and returns one colour index per
 * piece, in the same piece order.
 */
#include "bookgen/drawing_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BookGen {
namespace {

double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double len2 = Dot(ab, ab);
  // Clamping t makes points beyond an end measure to that end, not to the endless line. A
  // zero-length segment is treated as a point, which avoids dividing by zero.
  const double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  return Distance(p, a + ab * t);
}

bool NearBoundary(Vec2 p, const Polygon& polygon, double tolerance) {
  for (size_t i = 0, n = polygon.size(); i < n; ++i)
    if (SegmentDistance(p, polygon[i], polygon[(i + 1) % n]) <= tolerance) return true;
  return false;
}

}  // namespace

void DrawTile(Canvas& canvas, const Polygon& tile, Color color) {
  canvas.Shape(tile, Style::Outlined(color));
  const Vec2 c = Centroid(tile);
  // The highlight is the tile at 55% size, then moved up and left by 6% of the tile's bounds so it
  // looks lit from that corner.
  Polygon shine = ScaledAbout(tile, c, 0.55);
  const Bounds b = BoundsOf(tile);
  const Vec2 lift{-b.Width() * 0.06, -b.Height() * 0.06};
  for (Vec2& p : shine) p = p + lift;
  canvas.Shape(shine, Style::Flat(color.Lighter(0.22)));
}

// Three curves make the puffs, and closing the path draws the flat bottom, since start and end
// both lie on the baseline. Control points rise to 1.15 times the height, but the middle curve
// passes its midpoint at about 0.99, so the cloud stays close to the height asked for.
PathData CloudPath(double centerX, double baseline, double width, double height) {
  const double left = centerX - width / 2;
  const double right = centerX + width / 2;
  const double r1 = height * 0.42;
  const double r2 = height * 0.58;
  const double r3 = height * 0.45;
  PathData p;
  p.MoveTo({left + r1 * 0.6, baseline});
  p.CubicTo({left - r1 * 0.3, baseline}, {left - r1 * 0.2, baseline - r1 * 1.3}, {left + width * 0.3, baseline - height * 0.55});
  p.CubicTo({left + width * 0.32, baseline - height * 1.1}, {left + width * 0.68, baseline - height * 1.15},
            {left + width * 0.7, baseline - height * 0.62});
  p.CubicTo({right + r3 * 0.1, baseline - height * 0.8}, {right + r3 * 0.5, baseline - r2 * 0.2}, {right - r3 * 0.5, baseline});
  p.Close();
  return p;
}

// Corners alternate between the two radii, pi / points apart, starting with an outer tip at the
// rotation angle. Five points give ten corners, 36 degrees apart.
Polygon StarPolygon(Vec2 center, double outer, double inner, int points, double rotation) {
  Polygon p;
  for (int i = 0; i < points * 2; ++i)
    p.push_back(center + Vec2::Polar(i % 2 == 0 ? outer : inner, rotation + std::numbers::pi * i / points));
  return p;
}

Polygon HeartPolygon(Vec2 center, double size) {
  Polygon p;
  constexpr int kSteps = 48;
  for (int i = 0; i < kSteps; ++i) {
    const double t = 2.0 * std::numbers::pi * i / kSteps;
    const double x = 16 * std::pow(std::sin(t), 3);
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve spans -16 to 16 across, so dividing by 32 makes the heart exactly `size` wide. Its
    // y runs upwards and is flipped here. At size 320 the notch lies 50 above the centre and the
    // bottom tip 170 below.
    p.push_back({center.x + x * size / 32.0, center.y - y * size / 32.0});
  }
  return p;
}

void PastelBackdrop(Canvas& canvas, Rng& rng, Color pastel) {
  canvas.Rect(0, 0, canvas.Width(), canvas.Height(), 0, Style::Flat(pastel));
  const Style dot = Style::Flat(pastel.Mix(Color{255, 255, 255}, 0.55));
  for (double y = 40; y < canvas.Height(); y += 90) {
    // Odd rows start 45 further right, half the dot spacing, which staggers the grid.
    for (double x = 40 + (static_cast<int>(y / 90) % 2) * 45; x < canvas.Width(); x += 90)
      canvas.Circle({x + rng.Uniform(-8, 8), y + rng.Uniform(-8, 8)}, rng.Uniform(6, 11), dot);
  }
}

void SkyBackdrop(Canvas& canvas, Rng& rng, Color sky, Color ground, double groundY) {
  const double w = canvas.Width();
  const double h = canvas.Height();
  canvas.Rect(0, 0, w, h, 0, Style::Flat(sky));
  canvas.Rect(0, 0, w, groundY * 0.45, 0, Style::Flat(sky.Mix(Color{170, 215, 245}, 0.25)));
  const Color far = ground.Lighter(0.35);
  PathData hills;
  // The hills must come before the field, which covers their lower part and leaves a paler ridge
  // showing behind it.
  hills.MoveTo({0, groundY - 30});
  hills.QuadTo({w * 0.25, groundY - 90 - rng.Uniform(0, 30)}, {w * 0.5, groundY - 35});
  hills.QuadTo({w * 0.75, groundY - 90 - rng.Uniform(0, 30)}, {w, groundY - 40});
  hills.LineTo({w, h}).LineTo({0, h}).Close();
  canvas.Path(hills, Style::Flat(far));
  PathData field;
  field.MoveTo({0, groundY});
  field.QuadTo({w / 2, groundY - 24}, {w, groundY});
  field.LineTo({w, h}).LineTo({0, h}).Close();
  canvas.Path(field, Style::Flat(ground));
  const Style tuft = Style::Flat(ground.Darker(0.12));
  for (int i = 0; i < 9; ++i) {
    const double x = rng.Uniform(20, w - 40);
    const double y = rng.Uniform(groundY + 40, h - 20);
    PathData t;
    t.MoveTo({x, y}).QuadTo({x + 6, y - 22}, {x + 12, y}).Close();
    canvas.Path(t, tuft);
  }
}

std::vector<std::vector<int>> Neighbours(const std::vector<Polygon>& pieces, double tolerance) {
  std::vector<std::vector<int>> out(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    // The grown box is a cheap first test that skips distant pairs before the corner-by-corner
    // distances.
    const Bounds bi = BoundsOf(pieces[i]).Grown(tolerance);
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      if (!bi.Overlaps(BoundsOf(pieces[j]))) continue;
      // Two corners of one piece on the other's boundary make a shared edge; a single shared
      // corner (diagonal neighbours) does not.
      int onJ = 0;
      // Counting both ways catches a short tile against the middle of a long one: neither corner
      // of the long side touches the short tile, but two corners of the short tile lie on the long
      // side.
      int onI = 0;
      for (Vec2 p : pieces[i])
        if (NearBoundary(p, pieces[j], tolerance)) ++onJ;
      for (Vec2 p : pieces[j])
        if (NearBoundary(p, pieces[i], tolerance)) ++onI;
      if (onJ >= 2 || onI >= 2) {
        // Each pair is visited once with i < j, so the link is entered on both sides here.
        out[i].push_back(static_cast<int>(j));
        out[j].push_back(static_cast<int>(i));
      }
    }
  }
  return out;
}

std::vector<int> ColorGraph(const std::vector<std::vector<int>>& neighbours, int colors, Rng& rng) {
  const int n = static_cast<int>(neighbours.size());
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  // Most-connected pieces first keeps the greedy choice from running out of colours.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return neighbours[static_cast<size_t>(a)].size() > neighbours[static_cast<size_t>(b)].size();
  });
  // -1 marks a piece not coloured yet, so only neighbours handled earlier block a colour.
  std::vector<int> color(static_cast<size_t>(n), -1);
  std::vector<int> used(static_cast<size_t>(colors), 0);
  for (int piece : order) {
    std::vector<bool> taken(static_cast<size_t>(colors), false);
    for (int other : neighbours[static_cast<size_t>(piece)])
      if (color[static_cast<size_t>(other)] >= 0) taken[static_cast<size_t>(color[static_cast<size_t>(other)])] = true;
    // Among the free colours prefer the least used, ties broken at random, so the palette spreads.
    int best = -1;
    double bestScore = 0;
    for (int c = 0; c < colors; ++c) {
      // A taken colour is penalised rather than banned, so a piece whose neighbours use up the
      // palette still gets one. The random part stays at 0.9 or less, so it settles ties but can't
      // outweigh one use: counts of 2 and 3 score at most 2.9 and at least 3.
      const double score = (taken[static_cast<size_t>(c)] ? 1000.0 : 0.0) + used[static_cast<size_t>(c)] + rng.Uniform(0, 0.9);
      if (best < 0 || score < bestScore) {
        best = c;
        bestScore = score;
      }
    }
    color[static_cast<size_t>(piece)] = best;
    // `best` is a valid index only if there is at least one colour, so callers must pass `colors`
    // of 1 or more.
    ++used[static_cast<size_t>(best)];
  }
  return color;
}

}  // namespace BookGen
