/*
 * Draws an egg built from wavy bands, each cut into sticker pieces. Wave curves are stacked from
 * top to bottom, and band i is the area between waves i and i + 1, clipped to the egg. Draw shares
 * the target number of pieces among the bands by width and cuts each band, lowering the number
 * until the pieces are big enough. The waves are used again at the end to place motifs along the
 * middle of each band, so waves, bands and pieces must keep the same order.
 */
#include "bookgen/striped_egg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTop = 80;
constexpr double kBottom = 940;

// Narrower at the top like a real egg; still convex, so bands can be clipped to it.
Polygon Egg() {
  Polygon p;
  const double cy = (kTop + kBottom) / 2;
  const double ry = (kBottom - kTop) / 2;
  for (int i = 0; i < 72; ++i) {
    const double t = 2 * kPi * i / 72;
    // t runs from 0 at the top to pi at the bottom, so the factor grows from 0.87 to 1.13. The
    // half-width is about 199 at 45 degrees and 239 at 135 degrees.
    const double squeeze = 1.0 - 0.13 * std::cos(t);
    p.push_back({400 + 310 * std::sin(t) * squeeze, cy - ry * std::cos(t)});
  }
  return p;
}

struct Wave {
  double y;
  double amplitude;
  double frequency;
  double phase;
  double At(double x) const { return y + amplitude * std::sin(frequency * x + phase); }
};

// Walks the top wave rightwards and the bottom wave back, giving one closed ring. It reaches from
// -20 to 820, beyond the egg on both sides, so clipping leaves the egg's own curve as the band's
// ends.
Polygon Band(const Wave& top, const Wave& bottom) {
  Polygon p;
  for (double x = -20; x <= 820; x += 20) p.push_back({x, top.At(x)});
  for (double x = 820; x >= -20; x -= 20) p.push_back({x, bottom.At(x)});
  return p;
}

bool BigEnough(const Polygon& piece) {
  const Bounds b = BoundsOf(piece);
  return piece.size() >= 3 && b.Width() >= BookFamily::kMinStickerSize + 8 && b.Height() >= BookFamily::kMinStickerSize + 8;
}

// Cuts a band into `parts` pieces with slightly slanted lines.
std::vector<Polygon> Cut(const Polygon& band, int parts, double slant, Rng& rng) {
  const Bounds b = BoundsOf(band);
  std::vector<Polygon> pieces;
  // A negative position means there is no cut on that side, which holds for the left of the first
  // piece and the right of the last. Real cuts stay positive because the egg lies well to the
  // right of 0.
  double previous = -1;
  for (int k = 0; k < parts; ++k) {
    Polygon piece = band;
    // A band from x 100 to 700 in three parts is cut near 300 and 500, each moved by up to 12.
    const double next = k + 1 < parts ? b.minX + b.Width() * (k + 1) / parts + rng.Uniform(-12, 12) : -1;
    // The right cut of one piece is reused as the left cut of the next, so the two share an edge
    // without a gap. The last argument is a point far out on the side to keep.
    if (previous >= 0) piece = ClipHalfPlane(piece, {previous + slant, b.minY}, {previous - slant, b.maxY}, {b.maxX + 100, b.Center().y});
    if (next >= 0) piece = ClipHalfPlane(piece, {next + slant, b.minY}, {next - slant, b.maxY}, {b.minX - 100, b.Center().y});
    pieces.push_back(piece);
    previous = next;
  }
  return pieces;
}

}  // namespace

BookFamily::TitleWords StripedEgg::Titles() const {
  return {{"Painted", "Easter", "Striped", "Wavy", "Spring", "Festive", "Speckled"},
          {"Egg", "Surprise Egg", "Treasure Egg", "Egg Hunt"}};
}

void StripedEgg::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  const Polygon egg = Egg();
  // A target of 20 gives sqrt(32), about 5.7, so 6 bands; the clamp keeps the count between 5 and
  // 8.
  const int bandCount = std::clamp(static_cast<int>(std::lround(std::sqrt(target * 1.6))), 5, 8);
  std::vector<Wave> waves;
  const double amplitude = rng.Uniform(10, 18);
  const double frequency = 2 * kPi / rng.Uniform(160, 240);
  // The first and last bands are caps of the egg and need extra height to stay wide enough.
  std::vector<double> weights(static_cast<size_t>(bandCount), 1.0);
  weights.front() = 1.5;
  weights.back() = 1.3;
  double total = 0;
  for (double w : weights) total += w;
  double y = kTop;
  // The first and last waves are flat and lie 40 outside the egg, so the egg's outline alone
  // shapes the two caps.
  waves.push_back({kTop - 40, 0, frequency, 0});
  for (int i = 0; i < bandCount; ++i) {
    // With six bands the weights add up to 6.8, so the top cap gets about 190 of the 860 units of
    // height and a middle band about 126.
    y += (kBottom - kTop) * weights[static_cast<size_t>(i)] / total;
    const bool last = i == bandCount - 1;
    waves.push_back({last ? kBottom + 40 : y, last ? 0 : amplitude, frequency, rng.Uniform(0, 2 * kPi)});
  }

  std::vector<Polygon> bands;
  for (int i = 0; i < bandCount; ++i)
    bands.push_back(ClipConvex(Band(waves[static_cast<size_t>(i)], waves[static_cast<size_t>(i) + 1]), egg));
  // Pieces per band follow its width so all pieces come out about the same size.
  double widthSum = 0;
  for (const Polygon& band : bands) widthSum += BoundsOf(band).Width();
  const double slant = rng.Uniform(-25, 25);
  std::vector<std::vector<Polygon>> pieces;
  for (const Polygon& band : bands) {
    // With a target of 20, a band 600 wide out of a sum of 3000 gets 4 pieces. Rounding and the
    // minimum of one can move the total away from the target.
    int parts = std::max(1, static_cast<int>(std::lround(target * BoundsOf(band).Width() / widthSum)));
    std::vector<Polygon> cut;
    // Each retry draws new offsets for its cuts, so the number of retries also affects later
    // random choices.
    for (; parts >= 1; --parts) {
      cut = Cut(band, parts, slant, rng);
      if (std::all_of(cut.begin(), cut.end(), BigEnough)) break;
    }
    pieces.push_back(cut);
  }

  canvas.BeginBackground();
  PastelBackdrop(canvas, rng, palette.pastel);
  canvas.Ellipse({400, kBottom + 10}, 300, 34, Style::Flat(palette.pastel.Darker(0.15)));
  const Style grass = Style::Outlined(Color::Hex("#8fd06f"), 4);
  for (double x : {60.0, 140.0, 660.0, 740.0}) {
    PathData g;
    g.MoveTo({x - 30, 990}).QuadTo({x - 20, 930}, {x - 8, 900}).QuadTo({x, 950}, {x + 6, 990});
    g.MoveTo({x, 990}).QuadTo({x + 14, 920}, {x + 34, 890}).QuadTo({x + 28, 950}, {x + 30, 990}).Close();
    canvas.Path(g, grass);
  }
  canvas.Shape(egg, Style::Outlined(palette.pastel.Lighter(0.5)));

  const int n = static_cast<int>(palette.colors.size());
  const int first = rng.Int(0, n - 1);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Color color = palette.At(static_cast<size_t>(first) + i);
    const Color motif = color.Lighter(0.45);
    // Colour and motif both advance by one per band, so neighbouring bands differ in motif.
    const int pattern = static_cast<int>((i + static_cast<size_t>(first)) % 3);
    const Wave& top = waves[i];
    const Wave& bottom = waves[i + 1];
    for (const Polygon& piece : pieces[i]) {
      canvas.BeginSticker();
      canvas.Shape(piece, Style::Outlined(color));
      const Bounds b = BoundsOf(piece);
      // Dots or a zigzag along the band's middle, only where they stay well inside the piece.
      for (double x = b.minX + 30; x <= b.maxX - 30; x += 42) {
        const double mid = (top.At(x) + bottom.At(x)) / 2;
        const Vec2 c{x, mid};
        const double r = pattern == 0 ? 9 : 12;
        // Tests four points 8 units beyond the motif's reach, so a dot of radius 9 needs 17 units
        // of room each way.
        const bool inside = Contains(piece, c + Vec2{-r - 8, 0}) && Contains(piece, c + Vec2{r + 8, 0}) &&
                            Contains(piece, c + Vec2{0, -r - 8}) && Contains(piece, c + Vec2{0, r + 8});
        if (!inside) continue;
        if (pattern == 0) {
          canvas.Circle(c, r, Style::Flat(motif));
        } else if (pattern == 1) {
          canvas.Shape({c + Vec2{-r, 0}, c + Vec2{0, -r}, c + Vec2{r, 0}, c + Vec2{0, r}}, Style::Flat(motif));
        } else {
          canvas.Shape(StarPolygon(c, r, r * 0.45, 5, -kPi / 2), Style::Flat(motif));
        }
      }
    }
  }
  canvas.End();
}

}  // namespace BookGen
