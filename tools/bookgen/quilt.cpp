/*
 * Draws a patchwork page: a bordered grid in which each square is one sticker with a stitched edge
 * and a motif. Draw first settles the grid size from the target, then the two motifs and the
 * colour scheme for the whole quilt, and finally paints row by row.
 */
#include "bookgen/quilt.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr double kPi = std::numbers::pi;

enum class Motif { Heart, Star, Flower, Dot, Diamond };

// Measures are fractions of size, so motifs scale with the patch. The flower's centre comes last
// because it covers the overlapping petals.
void DrawMotif(Canvas& canvas, Motif motif, Vec2 c, double size, Color color) {
  const Style style = Style::Outlined(color, 4);
  switch (motif) {
    case Motif::Heart:
      canvas.Shape(HeartPolygon(c + Vec2{0, size * 0.05}, size), style);
      break;
    case Motif::Star:
      canvas.Shape(StarPolygon(c, size * 0.5, size * 0.22, 5, -kPi / 2), style);
      break;
    case Motif::Flower:
      for (int k = 0; k < 5; ++k) canvas.Circle(c + Vec2::Polar(size * 0.24, -kPi / 2 + k * 2 * kPi / 5), size * 0.17, style);
      canvas.Circle(c, size * 0.14, Style::Outlined(Color::Hex("#ffd23f"), 4));
      break;
    case Motif::Dot:
      canvas.Circle(c, size * 0.32, style);
      canvas.Circle(c, size * 0.12, Style::Flat(color.Lighter(0.5)));
      break;
    case Motif::Diamond:
      canvas.Shape({c + Vec2{0, -size * 0.45}, c + Vec2{size * 0.32, 0}, c + Vec2{0, size * 0.45}, c + Vec2{-size * 0.32, 0}},
                   style);
      break;
  }
}

}  // namespace

BookFamily::TitleWords Quilt::Titles() const {
  return {{"Cosy", "Patchwork", "Granny's", "Picnic", "Snuggly", "Cottage", "Sleepy"},
          {"Quilt", "Blanket", "Patches", "Squares"}};
}

void Quilt::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  int cols = 3;
  int rows = 3;
  double bestScore = 1e9;
  for (int c = 3; c <= 6; ++c) {
    for (int r = c; r <= c + 2; ++r) {
      if (c * r > kMaxStickers) continue;
      // The random part stays below 2, so it can only swap grids whose counts are nearly equally
      // close. For a target of 24, 4 x 6 and 5 x 5 can both win, but 4 x 5 cannot.
      const double score = std::abs(c * r - target) + rng.Uniform(0, 1.5);
      if (score < bestScore) {
        bestScore = score;
        cols = c;
        rows = r;
      }
    }
  }
  // The tighter direction decides, which keeps patches square: 4 x 6 gives min(170, 143.3) =
  // 143.3.
  const double size = std::min(680.0 / cols, 860.0 / rows);
  const double left = (kWidth - size * cols) / 2;
  const double top = (kHeight - size * rows) / 2;

  canvas.BeginBackground();
  PastelBackdrop(canvas, rng, palette.pastel);
  // Index 5 wraps to the first colour in a five-colour palette.
  const Color border = palette.At(static_cast<size_t>(rng.Int(0, 5))).Lighter(0.55);
  canvas.Rect(left - 34, top - 34, size * cols + 68, size * rows + 68, 26, Style::Outlined(border));
  canvas.Rect(left - 18, top - 18, size * cols + 36, size * rows + 36, 18,
              Style::Dashed(border.Darker(0.25), 3, "10 8"));

  const std::vector<Motif> motifs = {Motif::Heart, Motif::Star, Motif::Flower, Motif::Dot, Motif::Diamond};
  const Motif motifA = rng.Pick(motifs);
  const Motif motifB = rng.Pick(motifs);
  const int n = static_cast<int>(palette.colors.size());
  const int a = rng.Int(0, n - 1);
  // An offset of 1 to n - 1 can never lead back to a, so the colours differ: a = 4, offset 3 and n
  // = 5 give 2. This needs at least two colours.
  const int b = (a + rng.Int(1, n - 1)) % n;
  const bool diagonal = rng.Chance(0.4);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      canvas.BeginSticker();
      const bool even = (r + c) % 2 == 0;
      // Checkerboard of two colours, or colours running along the diagonals.
      const Color patch = diagonal ? palette.At(static_cast<size_t>(a + (r + c) % 3)) : palette.At(static_cast<size_t>(even ? a : b));
      const double x = left + c * size;
      const double y = top + r * size;
      canvas.Rect(x, y, size, size, 4, Style::Outlined(patch));
      canvas.Rect(x + 10, y + 10, size - 20, size - 20, 4, Style::Dashed(patch.Lighter(0.5), 3, "9 7"));
      // Motifs alternate like a checkerboard under both colour schemes, though motifA and motifB
      // may be the same.
      DrawMotif(canvas, even ? motifA : motifB, {x + size / 2, y + size / 2}, size * 0.5, patch.Lighter(0.55));
    }
  }
  canvas.End();
}

}  // namespace BookGen
