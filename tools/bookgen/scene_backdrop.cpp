/*
 * Paints one of ten page backgrounds, chosen by the theme's key. `Paint` opens the canvas's
 * background group and hands over to one scene function, which lays flat shapes from back to
 * front, so later shapes cover the feet and seams of earlier ones. The outdoor scenes start with
 * `Sky` and tint most of their colours through `Lit`; the kitchen, space and underwater scenes
 * take no light. All of them draw from the caller's `Rng`, so adding, removing or reordering a
 * random draw changes everything drawn after it, including the motif colours the composer picks
 * next.
 */
#include "bookgen/scene_backdrop.h"

#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr double kPi = std::numbers::pi;
const Color kNight = Color::Hex("#24305e");
const Color kWhite{255, 255, 255};

// Tints a daytime colour for the hour by mixing in one fixed colour: 45% at night, 18% at dusk,
// 12% at dawn and nothing by day. Colours that should glow or stay plain white, such as lit
// windows and snowflakes, are not passed through here.
Color Lit(Color c, SceneLight light) {
  switch (light) {
    case SceneLight::Night:
      return c.Mix(kNight, 0.45);
    case SceneLight::Dusk:
      return c.Mix(Color::Hex("#b0577a"), 0.18);
    case SceneLight::Dawn:
      return c.Mix(Color::Hex("#ffb38a"), 0.12);
    case SceneLight::Day:
      break;
  }
  return c;
}

// A band of ground whose top edge rolls gently from `y`, down to the page's bottom.
void Hill(Canvas& canvas, Rng& rng, double y, double swell, Color color) {
  const double w = canvas.Width();
  PathData p;
  // Each side gets its own random lift. The left control point lies between y - 2 * swell and y,
  // the right one between y and y + 2 * swell, so the edge never leaves that range. With y 520 and
  // swell 40 it stays between 440 and 600.
  const double a = rng.Uniform(-swell, swell);
  const double b = rng.Uniform(-swell, swell);
  p.MoveTo({0, y + a * 0.3}).CubicTo({w * 0.3, y - swell + a}, {w * 0.65, y + swell + b}, {w, y + b * 0.3});
  p.LineTo({w, canvas.Height()}).LineTo({0, canvas.Height()}).Close();
  canvas.Path(p, Style::Flat(color));
}

void Sky(Canvas& canvas, Rng& rng, SceneLight light, double horizon, bool bodyPlaced) {
  const double w = canvas.Width();
  Color top = Color::Hex("#9fd8f7");
  Color low = Color::Hex("#d9f1fc");
  if (light == SceneLight::Dawn) {
    top = Color::Hex("#f7b7a3");
    low = Color::Hex("#ffe8c2");
  } else if (light == SceneLight::Dusk) {
    top = Color::Hex("#7b6bb0");
    low = Color::Hex("#f7a58b");
  } else if (light == SceneLight::Night) {
    top = Color::Hex("#1d2550");
    low = Color::Hex("#3c4f8a");
  }
  constexpr int kBands = 5;
  // The lowest band reaches the page's foot, so no dip of the ground below the horizon leaves
  // the page bare.
  for (int i = 0; i < kBands; ++i) {
    // Every band but the last runs on to just past the horizon and is then covered by the next, so
    // no seam can show between them. With the horizon at 600, band 1 is painted from 120 to 602
    // and band 2 covers it from 240 down.
    const double y0 = horizon * i / kBands;
    const double y1 = i + 1 == kBands ? canvas.Height() : horizon + 2;
    canvas.Rect(0, y0, w, y1 - y0, 0, Style::Flat(top.Mix(low, static_cast<double>(i) / (kBands - 1))));
  }
  // Drawn even when no sun or moon is painted, so `bodyPlaced` does not shift the random stream
  // and the clouds and scenery stay the same either way.
  const double sunX = rng.Uniform(90, w - 90);
  // A sun or moon among the stickers takes the sky's own place.
  if (light == SceneLight::Night) {
    for (int i = 0; i < 40; ++i)
      canvas.Shape(StarPolygon({rng.Uniform(10, w - 10), rng.Uniform(10, horizon - 20)}, rng.Uniform(3, 7), 1.6, 4, 0),
                   Style::Flat(Color::Hex("#fff6c8")));
    if (!bodyPlaced) {
      // The moon is a crescent: a second disc in the colour of the upper sky, moved right and up,
      // covers part of the first.
      canvas.Circle({sunX, 110}, 48, Style::Flat(Color::Hex("#fff3c4")));
      canvas.Circle({sunX + 20, 98}, 42, Style::Flat(top));
    }
  } else if (!bodyPlaced) {
    // By day the sun stands high. At dawn and dusk its centre is 40 pixels above the horizon, so
    // the disc of radius 56 reaches 16 pixels below it, where the scenery painted later covers its
    // foot.
    const double sunY = light == SceneLight::Day ? 100 : horizon - 40;
    const Color sun = light == SceneLight::Day ? Color::Hex("#ffd95a") : Color::Hex("#ffb347");
    // The wide, half-clear halo goes first so that the solid disc lies on top of it.
    canvas.Circle({sunX, sunY}, 78, Style::Flat(sun.Lighter(0.5), 0.6));
    canvas.Circle({sunX, sunY}, 56, Style::Flat(sun));
  }
  const Style cloud = Style::Flat(light == SceneLight::Night ? low.Mix(kWhite, 0.15) : kWhite, 0.85);
  // For a horizon of 450 the clouds' heights are drawn from 120 to 370. The floor of 140 keeps the
  // upper end of the range above the lower one when the horizon is under 200.
  for (int i = 0; i < 3; ++i)
    canvas.Path(CloudPath(rng.Uniform(60, w - 60), rng.Uniform(120, std::max(140.0, horizon - 80)), rng.Uniform(150, 240),
                          rng.Uniform(50, 80)),
                cloud);
}

// Scatters flattened spots between `top` and `bottom`, wider than they are tall so they seem to
// lie on the ground. A size of 10 gives 7 to 13 across and 4 to 7 down. Callers pass a bottom of
// 1170, past the page's foot, so the pattern runs off the edge.
void Dots(Canvas& canvas, Rng& rng, double top, double bottom, int count, double size, Color color) {
  for (int i = 0; i < count; ++i)
    canvas.Ellipse({rng.Uniform(10, canvas.Width() - 10), rng.Uniform(top, bottom)}, size * rng.Uniform(0.7, 1.3),
                   size * rng.Uniform(0.4, 0.7), Style::Flat(color));
}

// Every measure is a share of `height`, with `foot` at the middle of the trunk's lower edge. For a
// height of 100 the trunk rises 45 and the top leaf circle spans 32 to 92 above the foot, so the
// leaves, painted last, hide the trunk's upper end.
void Tree(Canvas& canvas, Vec2 foot, double height, Color leaves, Color trunk) {
  canvas.Rect(foot.x - height * 0.06, foot.y - height * 0.45, height * 0.12, height * 0.45, 0, Style::Flat(trunk));
  canvas.Circle({foot.x, foot.y - height * 0.62}, height * 0.3, Style::Flat(leaves));
  canvas.Circle({foot.x - height * 0.16, foot.y - height * 0.5}, height * 0.2, Style::Flat(leaves));
  canvas.Circle({foot.x + height * 0.17, foot.y - height * 0.52}, height * 0.21, Style::Flat(leaves));
}

void Pine(Canvas& canvas, Vec2 foot, double height, Color color) {
  canvas.Shape({{foot.x, foot.y - height}, {foot.x + height * 0.3, foot.y}, {foot.x - height * 0.3, foot.y}}, Style::Flat(color));
}

void Farm(Canvas& canvas, Rng& rng, SceneLight light, bool bodyPlaced) {
  Sky(canvas, rng, light, 600, bodyPlaced);
  // The far hill, the trees and the near hill must be painted in this order, so that the near hill
  // can cover trunks where it rises above their feet at 560.
  Hill(canvas, rng, 520, 40, Lit(Color::Hex("#a8d88a"), light));
  for (int i = 0; i < 4; ++i) Tree(canvas, {rng.Uniform(40, 760), 560}, rng.Uniform(90, 140), Lit(Color::Hex("#7cbf5f"), light), Lit(Color::Hex("#9a6b45"), light));
  Hill(canvas, rng, 600, 25, Lit(Color::Hex("#8fcf6a"), light));
  const Color rail = Lit(Color::Hex("#d9a66b"), light);
  canvas.Rect(0, 612, canvas.Width(), 10, 0, Style::Flat(rail));
  canvas.Rect(0, 636, canvas.Width(), 10, 0, Style::Flat(rail));
  // The posts come after both rails and span 598 to 658, so they stand in front of them.
  for (double x = 20; x < canvas.Width(); x += 80) canvas.Rect(x, 598, 14, 60, 3, Style::Flat(rail.Darker(0.15)));
  PathData track;
  const double x0 = rng.Uniform(250, 550);
  // The track widens towards the viewer: 40 pixels at the top, 230 at the foot. With `x0` at 400
  // it runs from 380 to 420 at y 660 and from 360 to 590 at y 1150.
  track.MoveTo({x0 - 20, 660}).CubicTo({x0 - 120, 850}, {x0 + 160, 960}, {x0 - 40, 1150}).LineTo({x0 + 190, 1150});
  track.CubicTo({x0 + 330, 960}, {x0 + 40, 850}, {x0 + 20, 660}).Close();
  canvas.Path(track, Style::Flat(Lit(Color::Hex("#e6c89a"), light)));
  Dots(canvas, rng, 680, 1170, 26, 10, Lit(Color::Hex("#76b957"), light));
}

void Garden(Canvas& canvas, Rng& rng, SceneLight light, bool bodyPlaced) {
  Sky(canvas, rng, light, 560, bodyPlaced);
  const Color hedge = Lit(Color::Hex("#5fa352"), light);
  // The hedge reaches down to 650, the lowest point the lawn's edge can dip to (630 + 2 * 10), so
  // no sky shows between them.
  canvas.Rect(0, 470, canvas.Width(), 180, 0, Style::Flat(hedge));
  // Neighbouring bumps are at most 82 pixels apart with the jitter, less than their width of 88,
  // so the hedge's top has no gaps.
  for (double x = 0; x <= canvas.Width(); x += 70) canvas.Circle({x + rng.Uniform(-6, 6), 478}, 44, Style::Flat(hedge));
  Hill(canvas, rng, 630, 10, Lit(Color::Hex("#9ddc7a"), light));
  const Color flowers[] = {Color::Hex("#ff8fab"), Color::Hex("#ffd95a"), Color::Hex("#ffffff"), Color::Hex("#b79cff")};
  for (int i = 0; i < 24; ++i)
    canvas.Circle({rng.Uniform(10, 790), rng.Uniform(500, 620)}, rng.Uniform(6, 10), Style::Flat(Lit(flowers[i % 4], light)));
  // The stepping stones take no random draws: a sine swings them up to 90 pixels either side of x
  // 400, 80 pixels further down each time. The first lies at (400, 700), the second near (487,
  // 780).
  for (int i = 0; i < 6; ++i)
    canvas.Ellipse({400 + std::sin(i * 1.3) * 90, 700 + i * 80.0}, 58, 24, Style::Flat(Lit(Color::Hex("#d8d2c4"), light)));
  Dots(canvas, rng, 660, 1170, 30, 8, Lit(Color::Hex("#84c866"), light));
}

// Also serves the harbour, which wants water but no beach. The sky's horizon is set 10 pixels
// below `seaTop`, so sky and sea overlap.
void Seaside(Canvas& canvas, Rng& rng, SceneLight light, double seaTop, double sandTop, bool bodyPlaced) {
  Sky(canvas, rng, light, seaTop + 10, bodyPlaced);
  const Color sea = Lit(Color::Hex("#4fb3d9"), light);
  // The water is painted down to the page's foot, so the sand's edge may dip without uncovering
  // anything else.
  canvas.Rect(0, seaTop, canvas.Width(), canvas.Height() - seaTop, 0, Style::Flat(sea));
  canvas.Rect(0, seaTop, canvas.Width(), 30, 0, Style::Flat(sea.Darker(0.12)));
  // Rows of waves stop short of the sand: with `seaTop` 440 and `sandTop` 780 they lie at 500,
  // 555, 610, 665 and 720. Each row starts at its own random offset so the crests do not line up
  // in columns.
  for (double y = seaTop + 60; y < sandTop - 20; y += 55)
    for (double x = rng.Uniform(0, 80); x < canvas.Width(); x += 160) {
      PathData wave;
      wave.MoveTo({x, y}).QuadTo({x + 25, y - 12}, {x + 50, y});
      canvas.Path(wave, Style::Line(sea.Lighter(0.4), 5));
    }
  // A `sandTop` at or below the page's foot means no beach.
  if (sandTop < canvas.Height()) {
    Hill(canvas, rng, sandTop, 18, Lit(Color::Hex("#f6dfa4"), light));
    Dots(canvas, rng, sandTop + 40, 1170, 22, 7, Lit(Color::Hex("#e9c98a"), light));
  }
}

void Harbour(Canvas& canvas, Rng& rng, SceneLight light, bool bodyPlaced) {
  Sky(canvas, rng, light, 500, bodyPlaced);
  const Color town = Lit(Color::Hex("#b9a8c9"), light);
  for (double x = 0; x < canvas.Width(); x += 70) {
    const double h = rng.Uniform(50, 120);
    canvas.Rect(x, 500 - h, 62, h + 10, 0, Style::Flat(town));
    canvas.Shape({{x - 4, 500 - h}, {x + 31, 500 - h - 30}, {x + 66, 500 - h}}, Style::Flat(town.Darker(0.12)));
  }
  // One pixel past the page's height switches the sand off and lets the waves run on down; the
  // quay painted next covers the lower rows.
  Seaside(canvas, rng, light, 500, canvas.Height() + 1, bodyPlaced);
  const Color stone = Lit(Color::Hex("#c9b8a0"), light);
  canvas.Rect(0, 990, canvas.Width(), 190, 0, Style::Flat(stone));
  // The row step of 48 matches the divisor below, so the quotient grows by one per row and the
  // offset alternates: y 1010 gives 21 and an offset of 50, y 1058 gives 22 and none. Slabs of 92
  // by 40 leave joints of 8 pixels.
  for (double y = 1010; y < canvas.Height(); y += 48)
    for (double x = (static_cast<int>(y) / 48 % 2) * 50.0; x < canvas.Width(); x += 100)
      canvas.Rect(x + 4, y, 92, 40, 6, Style::Flat(stone.Lighter(0.12)));
}

void City(Canvas& canvas, Rng& rng, SceneLight light, bool bodyPlaced) {
  Sky(canvas, rng, light, 700, bodyPlaced);
  const Color blocks[] = {Color::Hex("#e8a87c"), Color::Hex("#c38d9e"), Color::Hex("#85cdca"), Color::Hex("#e27d60"),
                          Color::Hex("#a3bcd9")};
  // Starting left of the page lets the first block be cut by the edge.
  double x = -20;
  for (int i = 0; x < canvas.Width(); ++i) {
    const double w = rng.Uniform(120, 190);
    const double top = rng.Uniform(340, 500);
    // The shift is drawn afresh for each block, so neighbours can share a colour.
    const Color c = Lit(blocks[(i + rng.Int(0, 4)) % 5], light);
    canvas.Rect(x, top, w, 720 - top, 0, Style::Flat(c));
    // Windows at night keep their own bright yellow instead of being darkened with the walls.
    const Color glass = light == SceneLight::Night ? Color::Hex("#ffe9a0") : c.Lighter(0.45);
    // Columns stop 40 pixels before the block's right side, which leaves at least 14 pixels of
    // wall beside a window 26 wide. A block 120 wide gets two, at 18 and 64. Windows that reach
    // below 700 are cut off by the pavement painted later.
    for (double wy = top + 24; wy < 680; wy += 62)
      for (double wx = x + 18; wx < x + w - 40; wx += 46) canvas.Rect(wx, wy, 26, 36, 4, Style::Flat(glass));
    x += w + rng.Uniform(4, 16);
  }
  canvas.Rect(0, 700, canvas.Width(), 240, 0, Style::Flat(Lit(Color::Hex("#d8d3cc"), light)));
  for (double sx = 0; sx < canvas.Width(); sx += 100) canvas.Rect(sx, 704, 4, 236, 0, Style::Flat(Lit(Color::Hex("#c4beb5"), light)));
  canvas.Rect(0, 930, canvas.Width(), 18, 0, Style::Flat(Lit(Color::Hex("#9b958d"), light)));
  canvas.Rect(0, 948, canvas.Width(), 232, 0, Style::Flat(Lit(Color::Hex("#6d6f78"), light)));
  for (double dx = 20; dx < canvas.Width(); dx += 140) canvas.Rect(dx, 1060, 80, 12, 6, Style::Flat(Color::Hex("#f4f1e8")));
}

void Forest(Canvas& canvas, Rng& rng, SceneLight light, bool bodyPlaced) {
  Sky(canvas, rng, light, 700, bodyPlaced);
  // The back row stands at 600 and the darker front row at 640, with its trees 40 pixels shorter.
  // Front tips therefore fall between 360 and 480 and back tips between 280 and 400, which keeps
  // the back row in sight.
  for (int row = 0; row < 2; ++row) {
    const Color c = Lit(row == 0 ? Color::Hex("#7fb88a") : Color::Hex("#5e9e6a"), light);
    for (double x = rng.Uniform(-40, 0); x < canvas.Width() + 40; x += rng.Uniform(60, 100))
      Pine(canvas, {x, 600.0 + row * 40}, rng.Uniform(200, 320) - row * 40, c);
  }
  Hill(canvas, rng, 630, 20, Lit(Color::Hex("#86c06a"), light));
  for (int i = 0; i < 10; ++i)
    canvas.Ellipse({rng.Uniform(20, 780), rng.Uniform(680, 1160)}, rng.Uniform(30, 60), rng.Uniform(10, 18),
                   Style::Flat(Lit(Color::Hex("#74ad5a"), light)));
}

void Winter(Canvas& canvas, Rng& rng, SceneLight light, bool bodyPlaced) {
  Sky(canvas, rng, light, 600, bodyPlaced);
  for (double x = rng.Uniform(-40, 0); x < canvas.Width() + 40; x += rng.Uniform(70, 120))
    Pine(canvas, {x, 590}, rng.Uniform(150, 240), Lit(Color::Hex("#6f9f94"), light));
  // The snow goes on after the pines so that it can bury their feet.
  Hill(canvas, rng, 560, 45, Lit(Color::Hex("#e6f0fa"), light));
  Hill(canvas, rng, 650, 30, Lit(Color::Hex("#f7fbff"), light));
  for (int i = 0; i < 50; ++i)
    canvas.Circle({rng.Uniform(5, 795), rng.Uniform(5, 1175)}, rng.Uniform(3, 7), Style::Flat(kWhite, 0.85));
  Dots(canvas, rng, 700, 1170, 14, 26, Lit(Color::Hex("#dbe8f5"), light));
}

void Kitchen(Canvas& canvas, Rng& rng) {
  const Color wall = Color::Hex("#fbe7c6");
  canvas.Rect(0, 0, canvas.Width(), 820, 0, Style::Flat(wall));
  // Seven rows of 80 fill the wall exactly down to the strip at 560.
  for (double y = 0; y < 560; y += 80)
    for (double x = 0; x < canvas.Width(); x += 80) canvas.Rect(x + 3, y + 3, 74, 74, 8, Style::Flat(wall.Lighter(0.35)));
  canvas.Rect(0, 560, canvas.Width(), 16, 0, Style::Flat(Color::Hex("#d9a66b")));
  const Color floorA = Color::Hex("#c98f65");
  canvas.Rect(0, 820, canvas.Width(), 360, 0, Style::Flat(floorA));
  // Only every other square is painted; the floor colour shows through as the rest of the chequer.
  // Odd rows start 60 pixels in, so y 820 begins at x 0 and y 880 at x 60.
  for (double y = 820; y < canvas.Height(); y += 60)
    for (double x = (static_cast<int>((y - 820) / 60) % 2) * 60.0; x < canvas.Width(); x += 120)
      canvas.Rect(x, y, 60, 60, 0, Style::Flat(floorA.Lighter(0.18)));
  const Color wood = Color::Hex("#b8794a");
  const double left = rng.Uniform(60, 110);
  const double right = canvas.Width() - rng.Uniform(60, 110);
  // The legs start at 690, inside the table top painted after them, so their ends are hidden. The
  // top's edge at 676 has to agree with the kitchen's "table" band, where motifs are stood.
  canvas.Rect(left + 20, 690, 26, 200, 6, Style::Flat(wood.Darker(0.2)));
  canvas.Rect(right - 46, 690, 26, 200, 6, Style::Flat(wood.Darker(0.2)));
  canvas.Rect(left, 676, right - left, 30, 8, Style::Outlined(wood));
}

void Space(Canvas& canvas, Rng& rng) {
  const double w = canvas.Width();
  const double h = canvas.Height();
  canvas.Rect(0, 0, w, h, 0, Style::Flat(Color::Hex("#1b1f4a")));
  for (int i = 0; i < 4; ++i)
    canvas.Ellipse({rng.Uniform(0, w), rng.Uniform(0, h)}, rng.Uniform(160, 280), rng.Uniform(90, 160),
                   Style::Flat(Color::Hex(i % 2 ? "#3b2f7a" : "#2b4a8a"), 0.55));
  for (int i = 0; i < 90; ++i)
    canvas.Shape(StarPolygon({rng.Uniform(5, w - 5), rng.Uniform(5, h - 5)}, rng.Uniform(3, 8), 1.8, 4, rng.Uniform(0, kPi)),
                 Style::Flat(Color::Hex(i % 3 ? "#fff6c8" : "#bfe3ff")));
  // The planet's centre keeps 100 pixels from the sides, the reach of its ring.
  const Vec2 planet{rng.Uniform(100, w - 100), rng.Uniform(150, h - 150)};
  canvas.Circle(planet, 60, Style::Flat(Color::Hex("#7a6bd1"), 0.7));
  canvas.Ellipse(planet, 100, 18, Style::Line(Color::Hex("#b9a9ff"), 6));
}

void Underwater(Canvas& canvas, Rng& rng) {
  const double w = canvas.Width();
  const Color deep = Color::Hex("#1f6fa3");
  // This `light` is the colour of the water near the surface, not a `SceneLight`.
  const Color light = Color::Hex("#6fd0e8");
  constexpr int kBands = 6;
  // Each band is 2 pixels taller than its step, so rounding leaves no line between bands.
  for (int i = 0; i < kBands; ++i)
    canvas.Rect(0, canvas.Height() * i / kBands, w, canvas.Height() / kBands + 2, 0,
                Style::Flat(light.Mix(deep, static_cast<double>(i) / (kBands - 1))));
  for (int i = 0; i < 4; ++i) {
    const double x = rng.Uniform(0, w);
    // The shaft slants to the right and spreads from 90 pixels at the surface to 140 at y 900.
    canvas.Shape({{x, 0}, {x + 90, 0}, {x + 260, 900}, {x + 120, 900}}, Style::Flat(kWhite, 0.12));
  }
  for (int i = 0; i < 26; ++i)
    canvas.Circle({rng.Uniform(10, w - 10), rng.Uniform(20, 1000)}, rng.Uniform(4, 12), Style::Line(Color::Hex("#d9f6ff"), 3));
  Hill(canvas, rng, 1050, 20, Color::Hex("#f0d9a0"));
  for (double x = rng.Uniform(10, 60); x < w; x += rng.Uniform(90, 160)) {
    PathData weed;
    // The weeds are rooted at 1090, the lowest the sand's edge can dip to, so their feet stay on
    // the sand.
    weed.MoveTo({x, 1090}).CubicTo({x - 30, 1000}, {x + 30, 960}, {x, 880}).CubicTo({x + 40, 960}, {x + 10, 1010}, {x + 18, 1090}).Close();
    canvas.Path(weed, Style::Flat(Color::Hex("#3fae7a")));
  }
}

}  // namespace

// Leaves the background group open: the caller adds to the canvas and ends it. A key that matches
// none of the names gets the underwater scene, so a new theme needs its own branch here.
void SceneBackdrop::Paint(Canvas& canvas, Rng& rng, const SceneTheme& theme, SceneLight light, bool bodyPlaced) {
  canvas.BeginBackground();
  const std::string_view key = theme.key;
  if (key == "farm") {
    Farm(canvas, rng, light, bodyPlaced);
  } else if (key == "garden") {
    Garden(canvas, rng, light, bodyPlaced);
  } else if (key == "seaside") {
    Seaside(canvas, rng, light, 440, 780, bodyPlaced);
  } else if (key == "harbour") {
    Harbour(canvas, rng, light, bodyPlaced);
  } else if (key == "city") {
    City(canvas, rng, light, bodyPlaced);
  } else if (key == "forest") {
    Forest(canvas, rng, light, bodyPlaced);
  } else if (key == "winter") {
    Winter(canvas, rng, light, bodyPlaced);
  } else if (key == "kitchen") {
    Kitchen(canvas, rng);
  } else if (key == "space") {
    Space(canvas, rng);
  } else {
    Underwater(canvas, rng);
  }
}

}  // namespace BookGen
