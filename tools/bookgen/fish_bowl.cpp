/*
 * Plans a whole fish bowl first and paints it afterwards. Plants and an optional castle take fixed
 * areas at the bottom, then fish and bubbles are thrown at random spots and kept only where they
 * fit in the water and clear the boxes already in `taken`. The painting half goes from the table
 * and glass through water and sand to the separate pieces. Because the plan is finished before
 * painting starts, the number of bubbles can make up for fish that found no room.
 */
#include "bookgen/fish_bowl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr double kPi = std::numbers::pi;
const Vec2 kBowl{400, 540};
constexpr double kBowlRadius = 345;
constexpr double kWater = 300;  // water surface height
constexpr double kSand = 790;   // sand line inside the bowl

// Testing the four corners is enough for the round glass, since a circle that holds all corners of
// a box holds the box. The corners must lie within 345 - 22 = 323 of the centre.
bool InWater(const Bounds& b) {
  for (Vec2 p : {Vec2{b.minX, b.minY}, Vec2{b.maxX, b.minY}, Vec2{b.minX, b.maxY}, Vec2{b.maxX, b.maxY}})
    if (Distance(p, kBowl) > kBowlRadius - 22) return false;
  // The surface piece dips to about 73 below the water line at its middle, so starting at 80 keeps
  // swimmers under it.
  return b.minY > kWater + 80 && b.maxY < kSand + 20;
}

// `facing` must be 1 or -1; it mirrors the x offsets, so one set of numbers draws a fish looking
// right or left. Offsets are fractions of the length and of h, and the fish runs from -0.5 length
// at the tail to 0.45 at the nose.
void DrawFish(Canvas& canvas, Vec2 c, double length, int facing, Color body, Color fin) {
  const double h = length * 0.56;
  auto at = [&](double u, double v) { return Vec2{c.x + facing * u, c.y + v}; };
  // Tail and top fin are painted before the body, which then covers the ends where they join it.
  canvas.Shape({at(-0.2 * length, 0), at(-0.5 * length, -0.42 * h), at(-0.44 * length, 0), at(-0.5 * length, 0.42 * h)},
               Style::Outlined(fin));
  PathData top;
  top.MoveTo(at(0.1 * length, -0.38 * h)).QuadTo(at(-0.05 * length, -0.78 * h), at(-0.2 * length, -0.3 * h)).Close();
  canvas.Path(top, Style::Outlined(fin));
  PathData p;
  p.MoveTo(at(0.45 * length, 0));
  p.CubicTo(at(0.35 * length, -0.62 * h), at(-0.2 * length, -0.6 * h), at(-0.3 * length, 0));
  p.CubicTo(at(-0.2 * length, 0.6 * h), at(0.35 * length, 0.62 * h), at(0.45 * length, 0));
  p.Close();
  canvas.Path(p, Style::Outlined(body));
  PathData gill;
  gill.MoveTo(at(0.2 * length, -0.28 * h)).QuadTo(at(0.12 * length, 0), at(0.2 * length, 0.28 * h));
  canvas.Path(gill, Style::OutlineOnly(4));
  canvas.Circle(at(0.29 * length, -0.1 * h), length * 0.075, Style::Outlined(Color{255, 255, 255}, 3));
  // The pupil sits 0.01 length ahead of the eye's centre, so the fish looks the way it swims.
  canvas.Circle(at(0.3 * length, -0.1 * h), length * 0.038, Style::Flat(Color::Hex("#3a2e2a")));
}

void DrawPlant(Canvas& canvas, double x, double height, Color color) {
  PathData p;
  // The foot starts 14 below the sand line so the plant looks rooted. The tip rises `height` above
  // that line, and the tallest plant Draw asks for, 220, stays under the 240 reserved in `taken`.
  p.MoveTo({x - 22, kSand + 14});
  p.CubicTo({x - 60, kSand - height * 0.4}, {x + 10, kSand - height * 0.6}, {x - 14, kSand - height});
  p.CubicTo({x + 40, kSand - height * 0.7}, {x - 10, kSand - height * 0.35}, {x + 24, kSand + 14});
  p.Close();
  canvas.Path(p, Style::Outlined(color));
  PathData leaf;
  leaf.MoveTo({x + 6, kSand - height * 0.3});
  leaf.QuadTo({x + 50, kSand - height * 0.55}, {x + 44, kSand - height * 0.7});
  leaf.QuadTo({x + 20, kSand - height * 0.5}, {x + 6, kSand - height * 0.3});
  leaf.Close();
  canvas.Path(leaf, Style::Outlined(color.Lighter(0.2)));
}

void DrawCastle(Canvas& canvas, double x, Color color) {
  const double base = kSand + 16;
  const Style wall = Style::Outlined(color);
  canvas.Rect(x - 60, base - 110, 120, 110, 0, wall);
  // Three blocks of 24 at steps of 48 end at 2 * 48 + 24 = 120, exactly the wall's width. They
  // reach 2 units down into the wall so no gap shows.
  for (int k = 0; k < 3; ++k) canvas.Rect(x - 60 + k * 48, base - 128, 24, 20, 0, wall);
  canvas.Rect(x - 22, base - 170, 44, 62, 0, wall);
  // The roof tip is 205 above the base, or 189 above the sand line, inside the 200 that Draw
  // reserves for the castle.
  canvas.Shape({{x - 30, base - 168}, {x, base - 205}, {x + 30, base - 168}}, Style::Outlined(color.Darker(0.2)));
  PathData door;
  // The arc from pi to 2 pi is the upper half circle, joining the two door posts 40 apart.
  door.MoveTo({x - 20, base}).LineTo({x - 20, base - 36}).ArcTo({x, base - 36}, 20, kPi, 2 * kPi).LineTo({x + 20, base}).Close();
  canvas.Path(door, Style::Outlined(color.Darker(0.35)));
  canvas.Rect(x - 46, base - 90, 18, 22, 4, Style::Outlined(color.Darker(0.35), 3));
  canvas.Rect(x + 28, base - 90, 18, 22, 4, Style::Outlined(color.Darker(0.35), 3));
}

}  // namespace

BookFamily::TitleWords FishBowl::Titles() const {
  return {{"Goldfish", "Bubbly", "Splashy", "Little", "Sunny", "Wiggly", "Happy"}, {"Bowl", "Aquarium", "Friends", "Pond"}};
}

void FishBowl::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  // Plants and the castle first, then fish and bubbles fill the water up to the target.
  const bool castle = target >= 10;
  const int plants = std::clamp(target / 6, 1, 3);
  const double castleX = rng.Chance(0.5) ? 270 : 530;
  std::vector<double> plantX;
  // The plant spots depend on the castle's side, and that side is drawn even when the target is
  // too small for a castle.
  const std::vector<double> spots = castleX < 400 ? std::vector<double>{150, 430, 600} : std::vector<double>{200, 370, 650};
  for (int k = 0; k < plants; ++k) plantX.push_back(spots[static_cast<size_t>(k)] + rng.Uniform(-15, 15));
  std::vector<Bounds> taken;
  // These boxes are entered without being tested against each other; they only hold back the fish
  // and bubbles placed later.
  for (double x : plantX) taken.push_back(Bounds::Of(x - 60, kSand - 240, x + 60, kSand + 20));
  if (castle) taken.push_back(Bounds::Of(castleX - 70, kSand - 200, castleX + 70, kSand + 20));

  struct Fish {
    Vec2 c;
    double length;
    int facing;
  };
  std::vector<Fish> fish;
  struct Bubble {
    Vec2 c;
    double r;
  };
  std::vector<Bubble> bubbles;
  // The 1 stands for the water surface piece, which is present in every bowl.
  const int room = target - 1 - plants - (castle ? 1 : 0);
  // About two thirds of the room goes to fish, and at least one is wanted. At target 20 there are
  // 3 plants and a castle, so the room is 15 and 15 * 2 / 3 + 1 = 11 fish are wanted.
  const int fishWanted = std::max(1, room * 2 / 3 + (room > 0 ? 1 : 0));
  // The cap on tries ends the search when the bowl is crowded, so fewer fish than wanted may be
  // placed.
  for (int tries = 0; tries < 5000 && static_cast<int>(fish.size()) < fishWanted; ++tries) {
    const double length = rng.Uniform(124, 155);
    const Fish f{{rng.Uniform(120, 680), rng.Uniform(kWater + 130, kSand - 60)}, length, rng.Chance(0.5) ? 1 : -1};
    // The half width of 0.52 length covers the tail on either side, so the box holds for both
    // facings. It reaches higher than it does low to take in the top fin.
    const Bounds b = Bounds::Of(f.c.x - length * 0.52, f.c.y - length * 0.45, f.c.x + length * 0.52, f.c.y + length * 0.33);
    // Growing the new box by 10 keeps a gap of that size to the pieces already placed.
    if (!InWater(b) || std::any_of(taken.begin(), taken.end(), [&](const Bounds& t) { return t.Overlaps(b.Grown(10)); }))
      continue;
    taken.push_back(b);
    fish.push_back(f);
  }
  // Counts the fish really placed, not those wanted. At target 20 with only 7 fish, 20 - 1 - 3 - 1
  // - 7 = 8 bubbles are tried for. A result of zero or less simply skips the loop.
  const int bubblesWanted = target - 1 - plants - (castle ? 1 : 0) - static_cast<int>(fish.size());
  for (int tries = 0; tries < 3000 && static_cast<int>(bubbles.size()) < bubblesWanted; ++tries) {
    const double r = rng.Uniform(37, 44);
    const Bubble bubble{{rng.Uniform(100, 700), rng.Uniform(kWater + 125, kSand - 120)}, r};
    const Bounds b = Bounds::Of(bubble.c.x - r, bubble.c.y - r, bubble.c.x + r, bubble.c.y + r);
    if (!InWater(b) || std::any_of(taken.begin(), taken.end(), [&](const Bounds& t) { return t.Overlaps(b.Grown(10)); }))
      continue;
    taken.push_back(b);
    bubbles.push_back(bubble);
  }

  canvas.BeginBackground();
  canvas.Rect(0, 0, kWidth, kHeight, 0, Style::Flat(palette.pastel));
  const Style stripe = Style::Flat(palette.pastel.Darker(0.05));
  for (double x = 0; x < kWidth; x += 80) canvas.Rect(x, 0, 40, 880, 0, stripe);
  canvas.Rect(0, 860, kWidth, 140, 0, Style::Flat(Color::Hex("#d9a86e")));
  canvas.Rect(0, 850, kWidth, 24, 0, Style::Outlined(Color::Hex("#c98a4b")));
  canvas.Ellipse({kBowl.x, 872}, 250, 22, Style::Flat(Color::Hex("#c99258")));
  // The bowl: glass, water below the surface, sand on the bottom.
  canvas.Circle(kBowl, kBowlRadius, Style::Outlined(Color::Hex("#eef9fd"), 6));
  PathData water;
  // Half the width of the glass at the water line, by Pythagoras: sqrt(345² - 240²) is about 248.
  const double surfaceHalf = std::sqrt(kBowlRadius * kBowlRadius - (kBowl.y - kWater) * (kBowl.y - kWater));
  const double a0 = std::atan2(kWater - kBowl.y, surfaceHalf);
  // a0 is about -44 degrees, and the sweep to pi - a0, about 224, passes through the bottom
  // because y points down. Closing the path draws the level surface.
  water.MoveTo({kBowl.x + surfaceHalf, kWater}).ArcTo(kBowl, kBowlRadius, a0, kPi - a0).Close();
  canvas.Path(water, Style::Flat(Color::Hex("#a9def2")));
  const double sandHalf = std::sqrt(kBowlRadius * kBowlRadius - (kSand - kBowl.y) * (kSand - kBowl.y));
  // The sand lies below the centre, so this angle is positive, about 46 degrees, and the arc
  // covers just the bottom cap up to about 134.
  const double s0 = std::atan2(kSand - kBowl.y, sandHalf);
  PathData sand;
  sand.MoveTo({kBowl.x + sandHalf, kSand}).ArcTo(kBowl, kBowlRadius, s0, kPi - s0).Close();
  canvas.Path(sand, Style::Flat(Color::Hex("#f6dfa8")));
  for (int k = 0; k < 9; ++k)
    canvas.Ellipse({rng.Uniform(kBowl.x - sandHalf + 40, kBowl.x + sandHalf - 40), rng.Uniform(kSand + 20, kSand + 70)}, 14, 8,
                   Style::Flat(palette.At(static_cast<size_t>(k)).Lighter(0.45)));
  canvas.Ellipse({kBowl.x, kBowl.y - kBowlRadius + 30}, 170, 26, Style::Outlined(Color::Hex("#f7fdff"), 5));
  PathData gleam;
  gleam.MoveTo(kBowl + Vec2::Polar(kBowlRadius - 30, kPi * 1.08)).ArcTo(kBowl, kBowlRadius - 30, kPi * 1.08, kPi * 1.3);
  canvas.Path(gleam, Style::Line(Color{255, 255, 255}, 12));

  canvas.BeginSticker();
  PathData surface;
  // Six equal waves fill the water line, less 6 at each end to stay off the glass. Each is about
  // 81 wide, and the control point 14 up gives a crest of 7.
  const double wave = (2 * surfaceHalf - 12) / 6;
  surface.MoveTo({kBowl.x - surfaceHalf + 6, kWater + 62});
  surface.LineTo({kBowl.x - surfaceHalf + 6, kWater});
  for (int k = 0; k < 6; ++k) {
    const double x = kBowl.x - surfaceHalf + 6 + wave * k;
    surface.QuadTo({x + wave * 0.5, kWater - 14}, {x + wave, kWater});
  }
  surface.LineTo({kBowl.x + surfaceHalf - 6, kWater + 62});
  surface.QuadTo({kBowl.x, kWater + 84}, {kBowl.x - surfaceHalf + 6, kWater + 62});
  surface.Close();
  canvas.Path(surface, Style::Outlined(Color::Hex("#7cc8e8")));

  const int n = static_cast<int>(palette.colors.size());
  // One random starting colour shifts the castle and all fish together, so their places relative
  // to each other in the palette stay the same.
  const int first = rng.Int(0, n - 1);
  for (size_t k = 0; k < plantX.size(); ++k) {
    canvas.BeginSticker();
    DrawPlant(canvas, plantX[k], rng.Uniform(170, 220), k % 2 == 0 ? Color::Hex("#5fbf5a") : Color::Hex("#3fb8af"));
  }
  if (castle) {
    canvas.BeginSticker();
    DrawCastle(canvas, castleX, palette.At(static_cast<size_t>(first + 3)).Lighter(0.3));
  }
  for (size_t k = 0; k < fish.size(); ++k) {
    canvas.BeginSticker();
    const Color body = palette.At(static_cast<size_t>(first) + k);
    // The fin colour is two places after the body's. These indices can pass the end of the
    // palette, so this relies on Palette::At accepting them.
    DrawFish(canvas, fish[k].c, fish[k].length, fish[k].facing, body, palette.At(static_cast<size_t>(first) + k + 2));
  }
  for (const Bubble& b : bubbles) {
    canvas.BeginSticker();
    canvas.Circle(b.c, b.r, Style::Outlined(Color::Hex("#e9f8fd")));
    PathData shine;
    shine.MoveTo(b.c + Vec2::Polar(b.r * 0.6, kPi * 1.1)).ArcTo(b.c, b.r * 0.6, kPi * 1.1, kPi * 1.45);
    canvas.Path(shine, Style::Line(Color{255, 255, 255}, 6));
  }
  canvas.End();
}

}  // namespace BookGen
