/*
 * Paints a sky and meadow, then builds a rainbow from separately outlined arc pieces, two clouds
 * at its feet, a sun and up to two sky clouds. Draw first fixes the number of bands and how many
 * pieces they may use, then shares those pieces out by band length. Arc supplies the outline both
 * for testing a cut and for drawing it, so the size check sees the same shape that is painted.
 * Later pieces lie over earlier ones, which is why the clouds follow the arcs.
 */
#include "bookgen/concentric_rainbow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr double kPi = std::numbers::pi;
const Vec2 kCenter{400, 860};
constexpr double kOuter = 380;
constexpr double kGround = 860;

// Goes along the inner radius from a0 to a1, then back along the outer one, so the outline closes
// without crossing itself. With y pointing down, angles from pi to 2 pi cover the upper half.
PathData Arc(double inner, double outer, double a0, double a1) {
  PathData p;
  p.MoveTo(kCenter + Vec2::Polar(inner, a0));
  p.ArcTo(kCenter, inner, a0, a1);
  p.LineTo(kCenter + Vec2::Polar(outer, a1));
  p.ArcTo(kCenter, outer, a1, a0);
  p.Close();
  return p;
}

// Width and height must both pass, with 6 units to spare over the minimum, because a long thin arc
// could pass on one side alone.
bool BigEnough(const PathData& p) {
  const Bounds b = BoundsOf(p.Subpaths().front());
  return b.Width() >= BookFamily::kMinStickerSize + 6 && b.Height() >= BookFamily::kMinStickerSize + 6;
}

void Sun(Canvas& canvas, Vec2 c, double r) {
  const Style ray = Style::Outlined(Color::Hex("#ffb43f"));
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    // The ray's base sits at 1.2 r, clear of the disc. With r = 52 the tip reaches 91 from the
    // centre.
    canvas.Shape({c + Vec2::Polar(r * 1.75, a), c + Vec2::Polar(r * 1.2, a + 0.2), c + Vec2::Polar(r * 1.2, a - 0.2)}, ray);
  }
  canvas.Circle(c, r, Style::Outlined(Color::Hex("#ffd23f")));
  canvas.Circle(c + Vec2{-r * 0.35, -r * 0.1}, r * 0.1, Style::Flat(Color::Hex("#3a2e2a")));
  canvas.Circle(c + Vec2{r * 0.35, -r * 0.1}, r * 0.1, Style::Flat(Color::Hex("#3a2e2a")));
  PathData smile;
  smile.MoveTo(c + Vec2{-r * 0.35, r * 0.25}).QuadTo(c + Vec2{0, r * 0.6}, c + Vec2{r * 0.35, r * 0.25});
  canvas.Path(smile, Style::OutlineOnly(4));
}

}  // namespace

BookFamily::TitleWords ConcentricRainbow::Titles() const {
  return {{"Sunny", "Candy", "Dreamy", "Happy", "Bright", "Magic", "Morning"},
          {"Rainbow", "Rainbow Bridge", "Arches", "Rainbow Skies"}};
}

void ConcentricRainbow::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  const int bands = target < 14 ? 3 : 4;
  const double inner = bands == 3 ? 130 : 70;
  const double thickness = (kOuter - inner) / bands;
  // Sun and the two clouds the rainbow stands on; a sky cloud or two when the target is big.
  const int skyClouds = target >= 24 ? 2 : (target >= 16 ? 1 : 0);
  const int extras = 3 + skyClouds;
  double mids = 0;
  for (int i = 0; i < bands; ++i) mids += inner + thickness * (i + 0.5);
  // The floor of two pieces per band holds for small targets. At target 20 there are 4 bands and 4
  // extras, leaving a budget of 16.
  const int budget = std::max(bands * 2, target - extras);

  canvas.BeginBackground();
  canvas.Rect(0, 0, kWidth, kHeight, 0, Style::Flat(Color::Hex("#d7effb")));
  canvas.Rect(0, 0, kWidth, 300, 0, Style::Flat(Color::Hex("#c9e8fa")));
  PathData ground;
  ground.MoveTo({0, kGround - 10}).QuadTo({400, kGround - 40}, {kWidth, kGround - 10}).LineTo({kWidth, kHeight}).LineTo({0, kHeight}).Close();
  canvas.Path(ground, Style::Flat(Color::Hex("#bfe6a4")));
  for (int i = 0; i < 7; ++i) {
    const Vec2 c{rng.Uniform(30, kWidth - 30), rng.Uniform(kGround + 30, kHeight - 25)};
    for (int k = 0; k < 5; ++k) canvas.Circle(c + Vec2::Polar(8, k * 2 * kPi / 5), 6, Style::Flat(palette.At(static_cast<size_t>(i)).Lighter(0.3)));
    canvas.Circle(c, 5, Style::Flat(Color::Hex("#ffd23f")));
  }
  // The rainbow's shadow on the sky shows where it goes before any piece is placed.
  canvas.Path(Arc(inner, kOuter, kPi, 2 * kPi), Style::Flat(Color::Hex("#e8f6fd")));

  for (int i = bands - 1; i >= 0; --i) {
    const double r0 = inner + thickness * i;
    const double r1 = r0 + thickness;
    // Longer bands get more pieces, in proportion to their middle radius. With a budget of 16 and
    // 4 bands, the radii 108.75, 186.25, 263.75 and 341.25 give 2, 3, 5 and 6.
    int parts = std::max(2, static_cast<int>(std::lround(budget * (r0 + thickness / 2) / mids)));
    // Keeps both end pieces at least 70% of a full piece, as the clouds hide part of them.
    const double stagger = rng.Uniform(0.45, 0.75);
    // Outer ends stay fixed while inner joints shift together. With 4 parts and a stagger of 0.6,
    // the joints fall at 1.1, 2.1 and 3.1 quarters, so the first piece is 1.1 parts long and the
    // last 0.9.
    auto edge = [&](int k, int count) {
      if (k == 0) return kPi;
      if (k == count) return 2 * kPi;
      return kPi + kPi * (k - 0.5 + stagger) / count;
    };
    // Drops one part at a time until all pieces are big enough. At one part the loop stops
    // untested and the band stays a whole half ring.
    for (; parts > 1; --parts) {
      bool ok = true;
      for (int k = 0; k < parts && ok; ++k) ok = BigEnough(Arc(r0, r1, edge(k, parts), edge(k + 1, parts)));
      if (ok) break;
    }
    const Color color = palette.At(static_cast<size_t>(bands - 1 - i));
    for (int k = 0; k < parts; ++k) {
      canvas.BeginSticker();
      const double a0 = edge(k, parts);
      const double a1 = edge(k + 1, parts);
      canvas.Path(Arc(r0, r1, a0, a1), Style::Outlined(color));
      PathData shine;
      const double mid = r0 + thickness * 0.62;
      shine.MoveTo(kCenter + Vec2::Polar(mid, a0 + 0.06)).ArcTo(kCenter, mid, a0 + 0.06, a1 - 0.06);
      canvas.Path(shine, Style::Line(color.Lighter(0.35), 6));
    }
  }

  // The middle of the band stack's foot, so each cloud is centred under one end of the rainbow.
  const double footX = (inner + kOuter) / 2;
  for (int side : {-1, 1}) {
    canvas.BeginSticker();
    canvas.Path(CloudPath(kCenter.x + side * footX, kGround + 34, 215, 92), Style::Outlined(Color::Hex("#ffffff")));
  }
  canvas.BeginSticker();
  const bool sunLeft = rng.Chance(0.5);
  Sun(canvas, {sunLeft ? 130.0 : kWidth - 130, 130}, 52);
  for (int k = 0; k < skyClouds; ++k) {
    canvas.BeginSticker();
    // The first sky cloud goes on the side away from the sun. The second moves 260 back towards it
    // but sits lower, at 300 instead of 150.
    const double x = (sunLeft ? 520.0 : 280.0) + (k == 0 ? 0 : (sunLeft ? -260 : 260)) + rng.Uniform(-20, 20);
    canvas.Path(CloudPath(x, k == 0 ? 150 : 300, 190, 90), Style::Outlined(Color::Hex("#ffffff")));
  }
  canvas.End();
}

}  // namespace BookGen
