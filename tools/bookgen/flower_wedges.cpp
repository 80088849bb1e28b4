/*
 * Draws a flower as rings of wedges around a round seed head, with a stem and two leaves behind
 * it. Draw lays out the rings, shares the pieces among them and then lowers counts until Fits
 * accepts the wedges. Wedge gives the outline for both the test and the painting, reading
 * everything from Ring, so a ring's rotation and piece count must be set before it is used. The
 * last ring has petal tips, for which Draw leaves space inside kOuter.
 */
#include "bookgen/flower_wedges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr double kPi = std::numbers::pi;
const Vec2 kCenter{400, 450};
constexpr double kOuter = 375;

struct Ring {
  double inner;
  double outer;
  int pieces;
  double rotation;
  bool petals;
};

PathData Wedge(const Ring& ring, int index) {
  const double span = 2 * kPi / ring.pieces;
  const double a0 = ring.rotation + span * index;
  const double a1 = a0 + span;
  PathData p;
  p.MoveTo(kCenter + Vec2::Polar(ring.inner, a0));
  p.ArcTo(kCenter, ring.inner, a0, a1);
  p.LineTo(kCenter + Vec2::Polar(ring.outer, a1));
  if (ring.petals) {
    // Wide petals bulge further, up to the space left before kOuter. With one ring the outer
    // radius is 315, so 12 petals would ask for about 91 and get 60.
    const double bulge = std::min(ring.outer * span * 0.55, kOuter - ring.outer);
    // A cubic reaches only three quarters of the way to its controls, so 1.3 times the bulge peaks
    // at about 0.975 of it and the tip stays inside kOuter.
    p.CubicTo(kCenter + Vec2::Polar(ring.outer + bulge * 1.3, a1 - span * 0.05),
              kCenter + Vec2::Polar(ring.outer + bulge * 1.3, a0 + span * 0.05), kCenter + Vec2::Polar(ring.outer, a0));
  } else {
    p.ArcTo(kCenter, ring.outer, a1, a0);
  }
  p.Close();
  return p;
}

bool Fits(const Ring& ring) {
  const Bounds b = BoundsOf(Wedge(ring, 0).Subpaths().front());
  // Both the first wedge and one at a diagonal must be big enough.
  const Bounds d = BoundsOf(Wedge(ring, ring.pieces / 8).Subpaths().front());
  const double m = BookFamily::kMinStickerSize + 6;
  return b.Width() >= m && b.Height() >= m && d.Width() >= m && d.Height() >= m;
}

}  // namespace

BookFamily::TitleWords FlowerWedges::Titles() const {
  return {{"Sunflower", "Daisy", "Blossom", "Petal", "Marigold", "Dahlia", "Poppy"},
          {"Mandala", "Wheel", "Medallion", "Burst", "Crown"}};
}

void FlowerWedges::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  const int ringCount = target <= 12 ? 1 : (target <= 25 ? 2 : 3);
  const double core = ringCount == 1 ? 110 : rng.Uniform(85, 100);
  // The petal ring keeps room for its rounded tips inside kOuter.
  const double tips = ringCount == 1 ? 60 : 45;
  const double thickness = (kOuter - tips - core) / ringCount;
  std::vector<Ring> rings;
  double mids = 0;
  for (int i = 0; i < ringCount; ++i) {
    const double inner = core + thickness * i;
    // Piece count and rotation start at 0 and are filled in below, once `mids` covers all rings.
    // Wedge divides by the count, so it can't be called before that.
    rings.push_back({inner, inner + thickness, 0, 0, i == ringCount - 1});
    mids += inner + thickness / 2;
  }
  // Share the pieces out by circumference, then trim rings whose wedges came out too thin.
  const int budget = std::max(ringCount * 6, target - 1);
  const double phase = rng.Uniform(0, 2 * kPi);
  for (size_t i = 0; i < rings.size(); ++i) {
    Ring& r = rings[i];
    // Even counts let every ring alternate two colours all the way round.
    r.pieces = std::max(6, 2 * static_cast<int>(std::lround(budget * (r.inner + thickness / 2) / mids / 2)));
    r.rotation = phase + (i % 2 == 1 ? kPi / r.pieces : 0);
    while (r.pieces > 6 && !Fits(r)) r.pieces -= 2;
    // Trimming changes the half-wedge shift of odd rings, so it is worked out again: 12 pieces
    // need 15 degrees, 10 need 18.
    r.rotation = phase + (i % 2 == 1 ? kPi / r.pieces : 0);
  }

  canvas.BeginBackground();
  PastelBackdrop(canvas, rng, palette.pastel);
  const Color leaf = Color::Hex("#6cc070");
  // The top is tucked 40 inside the flower's outer radius, and the bottom runs 20 past the page
  // edge, which hides its rounded corners.
  canvas.Rect(kCenter.x - 14, kCenter.y + kOuter - 40, 28, kHeight - kCenter.y - kOuter + 60, 10, Style::Outlined(leaf));
  for (int side : {-1, 1}) {
    const double y = kCenter.y + kOuter + 60 + (side > 0 ? 20 : 0);
    PathData l;
    l.MoveTo({kCenter.x, y});
    l.QuadTo({kCenter.x + side * 70, y - 70}, {kCenter.x + side * 150, y - 40});
    l.QuadTo({kCenter.x + side * 80, y + 20}, {kCenter.x, y});
    l.Close();
    canvas.Path(l, Style::Outlined(leaf.Lighter(0.15)));
  }

  const int n = static_cast<int>(palette.colors.size());
  const int first = rng.Int(0, n - 1);
  for (size_t i = 0; i < rings.size(); ++i) {
    const Ring& r = rings[i];
    // Two neighbouring palette places per ring, so the next ring starts with a new pair and the
    // seed head takes the place after the last pair.
    const Color a = palette.At(static_cast<size_t>(first + 2 * i));
    const Color b = palette.At(static_cast<size_t>(first + 2 * i + 1));
    for (int k = 0; k < r.pieces; ++k) {
      canvas.BeginSticker();
      const Color c = k % 2 == 1 ? b : a;
      canvas.Path(Wedge(r, k), Style::Outlined(c));
      const double mid = r.rotation + 2 * kPi / r.pieces * (k + 0.5);
      PathData vein;
      // Petal veins run on to the outer radius because the tip bulges beyond it; other wedges stop
      // 18 short of their edge.
      vein.MoveTo(kCenter + Vec2::Polar(r.inner + 18, mid)).LineTo(kCenter + Vec2::Polar(r.outer - (r.petals ? 0 : 18), mid));
      canvas.Path(vein, Style::Line(c.Lighter(0.35), 6));
    }
  }

  canvas.BeginSticker();
  const Color seed = palette.At(static_cast<size_t>(first + 2 * rings.size()));
  canvas.Circle(kCenter, core, Style::Outlined(seed));
  const Style dot = Style::Flat(seed.Darker(0.3));
  // Sunflower seeds on the golden angle.
  const double golden = kPi * (3 - std::sqrt(5.0));
  for (int k = 1; k < 60; ++k) {
    // The square root spreads the dots evenly over the area: a quarter of them, k = 15, lie within
    // half the full radius. Stopping at 0.82 of the core keeps them off its outline.
    const double rr = core * 0.82 * std::sqrt(k / 60.0);
    canvas.Circle(kCenter + Vec2::Polar(rr, k * golden), 4.5, dot);
  }
  canvas.End();
}

}  // namespace BookGen
