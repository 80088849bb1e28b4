/*
 * Cuts a heart into a checkerboard of stickers. Draw tries smaller and smaller cells until Tile
 * yields enough pieces, and Tile clips a grid against each half of the heart and merges scraps
 * into their neighbours. Pieces remember the cells they cover, which decides both what they can
 * merge with and their colour. The pale heart underneath shows wherever a piece was left out.
 */
#include "bookgen/checker_heart.h"

#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMiddle = 400;

// Each half of the heart is convex: the hull of one lobe's circle and the bottom tip, cut at
// the middle line. Squares are clipped against a half at a time.
Polygon HalfHeart(int side) {
  const double radius = 195;
  const Vec2 lobe{kMiddle + side * 158, 320};
  const Vec2 tip{kMiddle, 900};
  const Vec2 toTip = tip - lobe;
  const double d = toTip.Length();
  const double base = std::atan2(toTip.y, toTip.x);
  // Angle at the lobe's centre between the direction to the tip and the point where a line from
  // the tip touches the circle. It needs the tip outside the circle; here d is about 601, giving
  // about 71 degrees.
  const double spread = std::acos(radius / d);
  Polygon hull = {tip};
  // Runs the long way round, on the side away from the tip, from one touching point to the other.
  for (const Vec2 p : ArcPoints(lobe, radius, base + spread, base - spread + 2 * kPi, 48)) hull.push_back(p);
  const Vec2 a{kMiddle, 0};
  const Vec2 b{kMiddle, 1000};
  // The lobe reaches past the middle, to 558 - 195 = 363 on the right half, so the cut is needed
  // to keep the halves apart.
  return ClipHalfPlane(hull, a, b, {kMiddle + side * 100.0, 500});
}

struct Piece {
  int col0, row0, col1, row1;  // cells covered, inclusive
  int side;
  Polygon shape;
};

bool BigEnough(const Polygon& p) {
  const Bounds b = BoundsOf(p);
  // The 6 extra pixels keep pieces above the minimum sticker size, so 76 is the real limit.
  return p.size() >= 3 && b.Width() >= BookFamily::kMinStickerSize + 6 && b.Height() >= BookFamily::kMinStickerSize + 6;
}

std::vector<Piece> Tile(double cell, double top, const Polygon halves[2]) {
  std::vector<Piece> pieces;
  // A half is 158 + 195 = 353 wide and its tip lies at 900, so 380 and 920 make the grid cover it.
  const int cols = static_cast<int>(std::ceil(380 / cell));
  const int rows = static_cast<int>(std::ceil((920 - top) / cell));
  for (int s = 0; s < 2; ++s) {
    const int side = s == 0 ? -1 : 1;
    auto shapeOf = [&](const Piece& p) {
      // Columns count outward from the middle, which makes the halves mirror images. With cells of
      // 100, columns 0 to 1 span 200 to 400 on the left and 400 to 600 on the right.
      const double x0 = side < 0 ? kMiddle - (p.col1 + 1) * cell : kMiddle + p.col0 * cell;
      const double x1 = side < 0 ? kMiddle - p.col0 * cell : kMiddle + (p.col1 + 1) * cell;
      return ClipConvex(RectPolygon(x0, top + p.row0 * cell, x1 - x0, (p.row1 - p.row0 + 1) * cell), halves[s]);
    };
    std::vector<Piece> half;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        Piece p{c, r, c, r, side, {}};
        p.shape = shapeOf(p);
        // Cells outside the heart and slivers of no real area are dropped here, so they do not
        // take part in merging.
        if (p.shape.size() >= 3 && Area(p.shape) > 1.0) half.push_back(p);
      }
    }
    // Merge a piece that came out too small with a neighbour such that the pair still makes
    // a rectangle of cells; what cannot grow big enough stays part of the background.
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < half.size() && !merged; ++i) {
        if (BigEnough(half[i].shape)) continue;
        for (size_t j = 0; j < half.size() && !merged; ++j) {
          if (i == j) continue;
          const Piece& a = half[i];
          const Piece& b = half[j];
          const bool sideBySide = a.row0 == b.row0 && a.row1 == b.row1 && (b.col1 + 1 == a.col0 || a.col1 + 1 == b.col0);
          const bool stacked = a.col0 == b.col0 && a.col1 == b.col1 && (b.row1 + 1 == a.row0 || a.row1 + 1 == b.row0);
          if (!sideBySide && !stacked) continue;
          // The pair shares a full edge, so the joint range covers exactly their cells. Clipping
          // it afresh gives one clean outline instead of two glued together.
          Piece u{std::min(a.col0, b.col0), std::min(a.row0, b.row0), std::max(a.col1, b.col1), std::max(a.row1, b.row1), side, {}};
          u.shape = shapeOf(u);
          half[j] = u;
          // Erasing shifts the indices, so both loops stop and the search starts over. Each merge
          // leaves one piece fewer, which guarantees an end.
          half.erase(half.begin() + static_cast<std::ptrdiff_t>(i));
          merged = true;
        }
      }
    }
    for (Piece& p : half)
      if (BigEnough(p.shape)) pieces.push_back(p);
  }
  return pieces;
}

}  // namespace

BookFamily::TitleWords CheckerHeart::Titles() const {
  return {{"Checker", "Candy", "Gingham", "Picnic", "Patchwork", "Berry", "Valentine"},
          {"Heart", "Sweetheart", "Heart Tiles"}};
}

void CheckerHeart::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  const Polygon halves[2] = {HalfHeart(-1), HalfHeart(1)};
  const double top = 125 + rng.Uniform(-20, 0);
  std::vector<Piece> pieces;
  // Stops at the largest cell that reaches the target, so the count may exceed it. If none does,
  // the tiling with cells of 90 is used.
  for (double cell = 240; cell >= 90; cell -= 5) {
    pieces = Tile(cell, top, halves);
    if (static_cast<int>(pieces.size()) >= target) break;
  }
  while (static_cast<int>(pieces.size()) > kMaxStickers) pieces.pop_back();

  canvas.BeginBackground();
  PastelBackdrop(canvas, rng, palette.pastel);
  const Color blush = palette.pastel.Darker(0.1);
  for (int i = 0; i < 8; ++i) {
    const Vec2 c{i % 2 == 0 ? rng.Uniform(30, 90) : rng.Uniform(kWidth - 90, kWidth - 30), rng.Uniform(60, kHeight - 60)};
    canvas.Shape(HeartPolygon(c, 40), Style::Flat(blush));
  }
  for (const Polygon& half : halves) canvas.Shape(half, Style::Flat(palette.pastel.Lighter(0.6)));

  const int n = static_cast<int>(palette.colors.size());
  const int a = rng.Int(0, n - 1);
  // The step of 1 to n - 1 makes the second index differ from the first: with 8 colours, 6 plus 3
  // wraps to 1. At least two colours are required.
  const int b = (a + rng.Int(1, n - 1)) % n;
  for (const Piece& p : pieces) {
    canvas.BeginSticker();
    const bool dark = (p.col0 + p.row0) % 2 == 0;
    const Color color = palette.At(static_cast<size_t>(dark ? a : b));
    canvas.Shape(p.shape, Style::Outlined(color));
    const Vec2 c = Centroid(p.shape);
    const Bounds bb = BoundsOf(p.shape);
    // The heart is added if four points around the centroid lie inside the tile. On a tile 100 by
    // 120 the size is 42 and the points are 25.2 away, which rules out narrow or slanted edge
    // pieces.
    const double size = std::min(bb.Width(), bb.Height()) * 0.42;
    if (dark && Contains(p.shape, c + Vec2{-size * 0.6, 0}) && Contains(p.shape, c + Vec2{size * 0.6, 0}) &&
        Contains(p.shape, c + Vec2{0, -size * 0.6}) && Contains(p.shape, c + Vec2{0, size * 0.6}))
      canvas.Shape(HeartPolygon(c, size), Style::Flat(color.Lighter(0.45)));
  }
  canvas.End();
}

}  // namespace BookGen
