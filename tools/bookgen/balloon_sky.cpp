/*
 * Draws a balloon sky in two phases: Draw first decides where things go, then paints them. Boxes
 * claimed by the sun, the hot-air balloon and the clouds collect in one list, and balloons and
 * clouds are tested against it before they get a place. Painting starts with the background and
 * then opens a new sticker group per object, two for the hot-air balloon. The random numbers come
 * from one generator in a fixed sequence, so adding or moving a draw changes what follows it.
 */
#include "bookgen/balloon_sky.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGround = 850;

struct Balloon {
  Vec2 center;
  double rx;
  double ry;
  double sway;
  // The knot ends 12 below the body, so the bottom margin is 14 where the other sides have 8.
  Bounds Footprint() const {
    // The balloon and its knot; the string may pass behind balloons further down.
    return Bounds::Of(center.x - rx - 8, center.y - ry - 8, center.x + rx + 8, center.y + ry + 14);
  }
};

// Parts are painted back to front: string, knot, then body, whose lower edge hides the knot's tip
// 4 pixels inside it.
void DrawBalloon(Canvas& canvas, const Balloon& b, Color color) {
  const double bottom = b.center.y + b.ry;
  PathData string;
  string.MoveTo({b.center.x, bottom + 10});
  string.CubicTo({b.center.x + b.sway, bottom + 50}, {b.center.x - b.sway, bottom + 80}, {b.center.x + b.sway * 0.5, bottom + 115});
  canvas.Path(string, Style::OutlineOnly(3));
  canvas.Shape({{b.center.x, bottom - 4}, {b.center.x + 10, bottom + 12}, {b.center.x - 10, bottom + 12}}, Style::Outlined(color, 4));
  PathData body;
  const Vec2 c = b.center;
  body.MoveTo({c.x, bottom});
  body.CubicTo({c.x - b.rx * 0.9, c.y + b.ry * 0.75}, {c.x - b.rx * 1.15, c.y - b.ry * 0.35}, {c.x - b.rx * 0.75, c.y - b.ry * 0.8});
  body.CubicTo({c.x - b.rx * 0.4, c.y - b.ry * 1.12}, {c.x + b.rx * 0.4, c.y - b.ry * 1.12}, {c.x + b.rx * 0.75, c.y - b.ry * 0.8});
  body.CubicTo({c.x + b.rx * 1.15, c.y - b.ry * 0.35}, {c.x + b.rx * 0.9, c.y + b.ry * 0.75}, {c.x, bottom});
  body.Close();
  canvas.Path(body, Style::Outlined(color));
  PathData shine;
  shine.MoveTo({c.x - b.rx * 0.55, c.y - b.ry * 0.1}).QuadTo({c.x - b.rx * 0.55, c.y - b.ry * 0.6}, {c.x - b.rx * 0.15, c.y - b.ry * 0.72});
  canvas.Path(shine, Style::Line(color.Lighter(0.55), 8));
}

// Draws one of the two stickers that make up the hot-air balloon. Both calls need the same centre
// and radius, because the ropes end at 0.95 r, just where the band of the envelope begins.
void DrawHotAirBalloon(Canvas& canvas, Vec2 c, double r, Color a, Color b, bool basket) {
  if (basket) {
    const double top = c.y + r * 1.45;
    canvas.Rect(c.x - r * 0.42, top, r * 0.84, r * 0.5, 6, Style::Outlined(Color::Hex("#c98a4b")));
    PathData weave;
    weave.MoveTo({c.x - r * 0.42, top + r * 0.2}).LineTo({c.x + r * 0.42, top + r * 0.2});
    canvas.Path(weave, Style::Line(Color::Hex("#a0693f"), 4));
    PathData ropes;
    ropes.MoveTo({c.x - r * 0.4, top}).LineTo({c.x - r * 0.55, c.y + r * 0.95}).MoveTo({c.x + r * 0.4, top}).LineTo({c.x + r * 0.55, c.y + r * 0.95});
    canvas.Path(ropes, Style::OutlineOnly(4));
    return;
  }
  PathData envelope;
  envelope.MoveTo({c.x - r * 0.5, c.y + r * 1.05});
  envelope.CubicTo({c.x - r * 1.2, c.y + r * 0.3}, {c.x - r * 1.3, c.y - r * 1.0}, {c.x, c.y - r * 1.0});
  envelope.CubicTo({c.x + r * 1.3, c.y - r * 1.0}, {c.x + r * 1.2, c.y + r * 0.3}, {c.x + r * 0.5, c.y + r * 1.05});
  envelope.Close();
  canvas.Path(envelope, Style::Outlined(a));
  PathData stripe;
  stripe.MoveTo({c.x - r * 0.22, c.y + r * 1.05});
  stripe.CubicTo({c.x - r * 0.6, c.y + r * 0.3}, {c.x - r * 0.55, c.y - r * 0.9}, {c.x, c.y - r * 1.0});
  stripe.CubicTo({c.x + r * 0.55, c.y - r * 0.9}, {c.x + r * 0.6, c.y + r * 0.3}, {c.x + r * 0.22, c.y + r * 1.05});
  stripe.Close();
  canvas.Path(stripe, Style::Outlined(b, 4));
  // Painted last so the band covers the lower ends of envelope and stripe, which stop at 1.05 r,
  // inside its span of 0.95 r to 1.13 r.
  canvas.Rect(c.x - r * 0.52, c.y + r * 0.95, r * 1.04, r * 0.18, 4, Style::Outlined(b.Darker(0.15), 4));
}

}  // namespace

BookFamily::TitleWords BalloonSky::Titles() const {
  return {{"Balloon", "Birthday", "Festival", "Windy Day", "Happy", "Summer", "Carnival"},
          {"Parade", "Party", "Skies", "Race", "Fair"}};
}

void BalloonSky::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  const bool hotAir = target >= 12 || rng.Chance(0.5);
  // The order matters: the sun goes in first and the hot-air balloon second, because its box is
  // read back as taken[1].
  std::vector<Bounds> taken;
  taken.push_back(Bounds::Of(0, 0, 200, 200));  // the sun's corner
  Vec2 hotAirCenter{rng.Chance(0.5) ? 580.0 : 300.0, rng.Uniform(240, 280)};
  const double hotAirRadius = 92;
  if (hotAir)
    taken.push_back(Bounds::Of(hotAirCenter.x - hotAirRadius * 1.25, hotAirCenter.y - hotAirRadius * 1.1,
                               hotAirCenter.x + hotAirRadius * 1.25, hotAirCenter.y + hotAirRadius * 2.05));
  const int cloudWish = std::clamp(target / 10, 0, 3);
  // The sun takes one sticker. A target of 20 gives 2 clouds and 20 - 1 - 2 - 2 = 15 balloons;
  // this is an upper limit, as fewer may fit.
  const int wanted = target - 1 - (hotAir ? 2 : 0) - cloudWish;
  // Staggered rows of slots keep the balloons apart; a slot is skipped when the sun, a cloud
  // or the hot-air balloon is there, or when its string would hang across the hot-air balloon.
  const int cols = wanted > 18 ? 6 : 5;
  const double cellWidth = kWidth / cols;
  std::vector<Balloon> slots;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < cols; ++col) {
      // Six columns are 133 wide, which limits rx to about 50.7 before the random cut; five are
      // 160 wide and allow the full 54.
      const double rx = std::min(54.0, cellWidth / 2 - 16) - rng.Uniform(0, 6);
      // Odd rows sit half a cell further right. The clamp below keeps 16 pixels free at the sides:
      // with five columns, the first slot of an even row aims for x = 40 and is pushed in to rx +
      // 16.
      const double shift = row % 2 == 0 ? 0.25 : 0.75;
      const double x = std::clamp(cellWidth * (col + shift) + rng.Uniform(-12, 12), rx + 16, kWidth - rx - 16);
      slots.push_back({{x, 150 + row * 142 + rng.Uniform(-6, 6)}, rx, rx * rng.Uniform(1.08, 1.16), rng.Uniform(-14, 14)});
    }
  }
  // Without the shuffle the lower rows would stay empty whenever fewer balloons are wanted than
  // there are slots.
  rng.Shuffle(slots);
  const Bounds hotAirBox = hotAir ? taken[1] : Bounds();
  std::vector<Balloon> balloons;
  for (const Balloon& b : slots) {
    if (static_cast<int>(balloons.size()) >= wanted) break;
    const Bounds f = b.Footprint();
    // The string hangs 115 below the body and sways up to 14 sideways, so this box covers it with
    // a little to spare.
    const Bounds string = Bounds::Of(b.center.x - 16, b.center.y + b.ry, b.center.x + 16, b.center.y + b.ry + 125);
    if (std::any_of(taken.begin(), taken.end(), [&](const Bounds& t) { return t.Overlaps(f); })) continue;
    if (hotAir && hotAirBox.Overlaps(string)) continue;
    if (std::any_of(balloons.begin(), balloons.end(), [&](const Balloon& o) { return o.Footprint().Overlaps(f); })) continue;
    balloons.push_back(b);
  }
  // Clouds drift in whatever sky is left.
  std::vector<Vec2> cloudSpots;
  // A crowded sky may have no room left, so the search gives up after 400 tries and the picture
  // gets fewer clouds.
  for (int tries = 0; tries < 400 && static_cast<int>(cloudSpots.size()) < cloudWish; ++tries) {
    const Vec2 c{rng.Uniform(120, kWidth - 120), rng.Uniform(120, 620)};
    const Bounds b = Bounds::Of(c.x - 100, c.y - 85, c.x + 100, c.y + 10);
    const bool clear = std::none_of(taken.begin(), taken.end(), [&](const Bounds& t) { return t.Overlaps(b); }) &&
                       std::none_of(balloons.begin(), balloons.end(), [&](const Balloon& o) { return o.Footprint().Overlaps(b); });
    if (clear) {
      // Claiming the box keeps later clouds off this one.
      taken.push_back(b);
      cloudSpots.push_back(c);
    }
  }
  // Draw top to bottom so strings tuck behind the balloons below them.
  std::sort(balloons.begin(), balloons.end(), [](const Balloon& a, const Balloon& b) { return a.center.y < b.center.y; });

  canvas.BeginBackground();
  SkyBackdrop(canvas, rng, Color::Hex("#dcf1fb"), Color::Hex("#c2e8a8"), kGround);
  const Style bird = Style::Line(Color::Hex("#8aa0b4"), 4);
  for (int k = 0; k < 3; ++k) {
    const Vec2 c{rng.Uniform(220, kWidth - 60), rng.Uniform(60, 160)};
    PathData p;
    p.MoveTo(c + Vec2{-16, 0}).QuadTo(c + Vec2{-8, -10}, c).QuadTo(c + Vec2{8, -10}, c + Vec2{16, 0});
    canvas.Path(p, bird);
  }

  canvas.BeginSticker();
  const Vec2 sun{100, 100};
  // Ray tips reach 86 from the centre at 100, so 186 at most, which stays inside the 200 by 200
  // corner reserved above.
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    canvas.Shape({sun + Vec2::Polar(86, a), sun + Vec2::Polar(58, a + 0.22), sun + Vec2::Polar(58, a - 0.22)},
                 Style::Outlined(Color::Hex("#ffb43f")));
  }
  canvas.Circle(sun, 46, Style::Outlined(Color::Hex("#ffd23f")));
  for (const Vec2& c : cloudSpots) {
    canvas.BeginSticker();
    canvas.Path(CloudPath(c.x, c.y, 190, 80), Style::Outlined(Color{255, 255, 255}));
  }
  if (hotAir) {
    const Color a = palette.At(static_cast<size_t>(rng.Int(0, 5)));
    // Both picks can land on the same colour; the second is then lightened so the stripe still
    // stands out.
    const Color b = palette.At(static_cast<size_t>(rng.Int(0, 5)) + 1);
    canvas.BeginSticker();
    // The basket comes first so that the envelope lies over the rope ends.
    DrawHotAirBalloon(canvas, hotAirCenter, hotAirRadius, a, b == a ? a.Lighter(0.4) : b, true);
    canvas.BeginSticker();
    DrawHotAirBalloon(canvas, hotAirCenter, hotAirRadius, a, b == a ? a.Lighter(0.4) : b, false);
  }
  const int n = static_cast<int>(palette.colors.size());
  // Balloons walk through the palette from a random start. The index can run past the number of
  // colours, so At has to accept that.
  const int first = rng.Int(0, n - 1);
  for (size_t i = 0; i < balloons.size(); ++i) {
    canvas.BeginSticker();
    DrawBalloon(canvas, balloons[i], palette.At(static_cast<size_t>(first) + i));
  }
  canvas.End();
}

}  // namespace BookGen
