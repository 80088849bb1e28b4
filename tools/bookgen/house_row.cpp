/*
 * Builds a street scene in two phases: first it plans houses, windows, clouds, trees and sun as
 * plain data, then it paints them. Planning comes first because the sticker total is trimmed
 * towards the target by editing that data, and painting simply follows what is left. Paint order
 * matters as well, since later stickers cover earlier ones, such as a roof over the foot of its
 * chimney. The drawing helpers add shapes to whichever sticker the caller has just begun.
 */
#include "bookgen/house_row.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bookgen/drawing_kit.h"

namespace BookGen {
namespace {

constexpr double kPi = std::numbers::pi;
// The y coordinate of the street line. Y grows downwards, so heights are subtracted from it.
constexpr double kGround = 820;
const Color kGlass = Color::Hex("#9ad8f5");
const Color kFrame = Color::Hex("#fff6e4");

enum class Roof { Gable, Round, Mansard, Stepped };
enum class Pane { Square, Round, Arched };

struct Window {
  double x, y, w, h;
};

// The plan for one house. Here top is the y of the wall's upper edge; the roof rises roofHeight
// above it. The windows and chimney may still be removed by the trimming before anything is drawn.
struct House {
  double x, w, top;
  Roof roof;
  double roofHeight;
  Pane pane;
  Color wall, roofColor, door;
  double doorX, doorW, doorH;
  std::vector<Window> windows;
  bool chimney;
};

void DrawRoof(Canvas& canvas, const House& h) {
  // The eaves hang 12 units below the wall top and 16 beyond each side, so the roof covers the
  // upper edge of the wall.
  const double eave = h.top + 12;
  const double l = h.x - 16;
  const double r = h.x + h.w + 16;
  const double peak = h.top - h.roofHeight;
  const Style style = Style::Outlined(h.roofColor);
  switch (h.roof) {
    case Roof::Gable:
      canvas.Shape({{l, eave}, {h.x + h.w / 2, peak}, {r, eave}}, style);
      break;
    case Roof::Round: {
      PathData p;
      // A cubic does not reach its control points, so the crown stays below peak. With top 400 and
      // roofHeight 120 the controls are at y 270 but the curve tops out at 305.5.
      p.MoveTo({l, eave}).CubicTo({l, peak - 10}, {r, peak - 10}, {r, eave}).Close();
      canvas.Path(p, style);
      break;
    }
    case Roof::Mansard:
      canvas.Shape({{l, eave}, {h.x + 26, peak}, {h.x + h.w - 26, peak}, {r, eave}}, style);
      break;
    case Roof::Stepped: {
      const double step = h.roofHeight / 3;
      // Three equal steps a side. For a 180-wide house inset is 22, so the steps start 0, 22 and
      // 44 units in and the top one is 92 wide.
      const double inset = (h.w / 2 - 24) / 3;
      Polygon p = {{l, eave}};
      for (int k = 0; k < 3; ++k) {
        p.push_back({h.x + inset * k, h.top - step * k});
        p.push_back({h.x + inset * k, h.top - step * (k + 1)});
      }
      // The right side repeats the steps from the top down, so the outline goes round once without
      // crossing itself.
      for (int k = 2; k >= 0; --k) {
        p.push_back({h.x + h.w - inset * k, h.top - step * (k + 1)});
        p.push_back({h.x + h.w - inset * k, h.top - step * k});
      }
      p.push_back({r, eave});
      canvas.Shape(p, style);
      break;
    }
  }
  // Tiles: two lighter stripes across the roof.
  const Style tile = Style::Line(h.roofColor.Lighter(0.25), 5);
  for (double t : {0.35, 0.65}) {
    const double y = eave - (eave - peak) * t;
    // A gable narrows towards the peak, so its stripe shrinks with t. At t = 0.65 a 180-wide house
    // gives 23.1, while a 160-wide one gives 19.6 and loses that stripe to the check below.
    const double half = h.roof == Roof::Gable ? (h.w / 2 + 16) * (1 - t) - 14 : h.w / 2 - 30;
    if (half < 20) continue;
    PathData line;
    line.MoveTo({h.x + h.w / 2 - half, y}).LineTo({h.x + h.w / 2 + half, y});
    canvas.Path(line, tile);
  }
}

// Paints frame, glass and bars in that order, with the glass 11 units inside the frame. Round
// panes draw their own cross and return early; square and arched ones share the bars and shine at
// the end.
void DrawWindow(Canvas& canvas, const Window& w, Pane pane) {
  const Style frame = Style::Outlined(kFrame);
  const Vec2 c{w.x + w.w / 2, w.y + w.h / 2};
  if (pane == Pane::Round) {
    const double r = std::min(w.w, w.h) / 2;
    canvas.Circle(c, r, frame);
    canvas.Circle(c, r - 11, Style::Outlined(kGlass, 4));
    PathData cross;
    cross.MoveTo(c + Vec2{0, -(r - 11)}).LineTo(c + Vec2{0, r - 11}).MoveTo(c + Vec2{-(r - 11), 0}).LineTo(c + Vec2{r - 11, 0});
    canvas.Path(cross, Style::OutlineOnly(4));
    return;
  }
  if (pane == Pane::Arched) {
    PathData outer;
    // The arc's centre is half a width below the top, so its highest point is exactly w.y. The
    // preceding LineTo ends where the arc starts, at angle pi, as ArcTo requires.
    outer.MoveTo({w.x, w.y + w.h}).LineTo({w.x, w.y + w.w / 2}).ArcTo({c.x, w.y + w.w / 2}, w.w / 2, kPi, 2 * kPi);
    outer.LineTo({w.x + w.w, w.y + w.h}).Close();
    canvas.Path(outer, frame);
    PathData glass;
    // Taking 11 off the radius as well keeps the glass arc concentric with the frame and starts it
    // at w.x + 11, where the line before it ends.
    const double r = w.w / 2 - 11;
    glass.MoveTo({w.x + 11, w.y + w.h - 11}).LineTo({w.x + 11, w.y + w.w / 2}).ArcTo({c.x, w.y + w.w / 2}, r, kPi, 2 * kPi);
    glass.LineTo({w.x + w.w - 11, w.y + w.h - 11}).Close();
    canvas.Path(glass, Style::Outlined(kGlass, 4));
  } else {
    canvas.Rect(w.x, w.y, w.w, w.h, 5, frame);
    canvas.Rect(w.x + 11, w.y + 11, w.w - 22, w.h - 22, 0, Style::Outlined(kGlass, 4));
  }
  PathData bars;
  bars.MoveTo({c.x, w.y + 11}).LineTo({c.x, w.y + w.h - 11}).MoveTo({w.x + 11, c.y + 6}).LineTo({w.x + w.w - 11, c.y + 6});
  canvas.Path(bars, Style::OutlineOnly(4));
  PathData shine;
  shine.MoveTo({w.x + 18, c.y - 4}).LineTo({w.x + 30, c.y - 16});
  canvas.Path(shine, Style::Line(Color{255, 255, 255}, 5));
}

// Here x is the middle of the trunk and width the nominal crown width. The crown centre rises with
// its radius: for a width of 150 it lies at y 640, 60 above the trunk's top.
void DrawTree(Canvas& canvas, double x, double width) {
  const Color trunk = Color::Hex("#a0693f");
  canvas.Shape({{x - 12, kGround + 6}, {x - 8, kGround - 120}, {x + 8, kGround - 120}, {x + 12, kGround + 6}}, Style::Outlined(trunk));
  const double r = width / 2;
  PathData crown;
  const Vec2 c{x, kGround - 120 - r * 0.8};
  crown.MoveTo(c + Vec2{-r, r * 0.3});
  crown.CubicTo(c + Vec2{-r * 1.3, -r * 0.5}, c + Vec2{-r * 0.4, -r * 1.4}, c + Vec2{0, -r * 1.1});
  crown.CubicTo(c + Vec2{r * 0.4, -r * 1.4}, c + Vec2{r * 1.3, -r * 0.5}, c + Vec2{r, r * 0.3});
  crown.CubicTo(c + Vec2{r * 0.8, r * 0.9}, c + Vec2{-r * 0.8, r * 0.9}, c + Vec2{-r, r * 0.3});
  crown.Close();
  canvas.Path(crown, Style::Outlined(Color::Hex("#5fbf5a")));
  PathData shine;
  shine.MoveTo(c + Vec2{-r * 0.55, -r * 0.1}).QuadTo(c + Vec2{-r * 0.5, -r * 0.6}, c + Vec2{-r * 0.1, -r * 0.75});
  canvas.Path(shine, Style::Line(Color::Hex("#8fd982"), 7));
}

}  // namespace

BookFamily::TitleWords HouseRow::Titles() const {
  return {{"Sunny", "Cherry", "Market", "Village", "Harbour", "Maple", "Tulip"}, {"Street", "Lane", "Row", "Corner"}};
}

void HouseRow::Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const {
  // Roughly 8.5 stickers a house: a target of 20 gives 2 houses, 25 gives 3, and 30 or more gives
  // the maximum of 4.
  const int count = std::clamp(static_cast<int>(std::lround(target / 8.5)), 2, 4);
  const double gap = 14;
  const double span = count == 4 ? 740 : rng.Uniform(540, 610);
  std::vector<double> weights;
  double weightSum = 0;
  for (int i = 0; i < count; ++i) {
    weights.push_back(rng.Uniform(0.85, 1.15));
    weightSum += weights.back();
  }
  const int n = static_cast<int>(palette.colors.size());
  const int hue = rng.Int(0, n - 1);
  std::vector<House> houses;
  double x = (kWidth - span) / 2;
  const std::vector<Roof> roofs = {Roof::Gable, Roof::Round, Roof::Mansard, Roof::Stepped};
  const std::vector<Pane> panes = {Pane::Square, Pane::Round, Pane::Arched};
  for (int i = 0; i < count; ++i) {
    House h;
    // Each house takes its weight's share of the span left after the gaps, so the row fills the
    // span exactly. Four houses share 740 - 3 * 14 = 698 units.
    h.w = (span - gap * (count - 1)) * weights[static_cast<size_t>(i)] / weightSum;
    h.x = x;
    x += h.w + gap;
    h.top = kGround - (count == 2 ? rng.Uniform(380, 470) : rng.Uniform(count == 4 ? 300 : 280, count == 4 ? 380 : 420));
    h.roof = rng.Pick(roofs);
    h.roofHeight = std::min(h.w * 0.55, rng.Uniform(100, 150));
    h.pane = rng.Pick(panes);
    h.wall = palette.At(static_cast<size_t>(hue + i)).Lighter(0.35);
    // Offsets 0, 2 and 3 give wall, roof and door different palette entries as long as a palette
    // has at least four colours; At wraps indexes past the end.
    h.roofColor = palette.At(static_cast<size_t>(hue + i + 2));
    h.door = palette.At(static_cast<size_t>(hue + i + 3));
    h.doorW = rng.Uniform(72, 86);
    h.doorH = rng.Uniform(122, 140);
    // 0 is left, 1 middle, 2 right. Walls up to 200 wide always get a middle door.
    const int doorSpot = h.w > 200 ? rng.Int(0, 2) : 1;
    h.doorX = doorSpot == 0 ? h.x + 18 : (doorSpot == 2 ? h.x + h.w - 18 - h.doorW : h.x + (h.w - h.doorW) / 2);
    h.chimney = h.roof == Roof::Gable || h.roof == Roof::Mansard;
    // Windows on the upper floors: as many columns and rows as fit.
    const double ww = h.pane == Pane::Round ? 80 : rng.Uniform(74, 86);
    const double wh = h.pane == Pane::Round ? 80 : rng.Uniform(82, 96);
    const int cols = std::clamp(static_cast<int>((h.w - 16) / (ww + 20)), 1, 3);
    // The spare width is divided evenly between the columns and both edges. A 260-wide wall with
    // 80-wide windows has 2 columns and gaps of 33.3.
    const double colGap = (h.w - cols * ww) / (cols + 1);
    const double upperBottom = kGround - h.doorH - 26;
    // Rows must end above the door. With top 400, a 130-high door and 90-high windows, 242 / 114
    // gives 2 rows. At least one row is kept even when the division gives 0.
    const int rows = std::max(1, static_cast<int>((upperBottom - h.top - 22) / (wh + 24)));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        h.windows.push_back({h.x + colGap + c * (ww + colGap), h.top + 26 + r * (wh + 24), ww, wh});
    // A ground-floor window beside the door when the wall is wide enough.
    const double besideX = doorSpot == 2 ? h.x + 18 : h.x + h.w - 18 - ww;
    // Added last, so trimming with pop_back takes this window before any upper one.
    if (h.w > 200 && doorSpot != 1) h.windows.push_back({besideX, kGround - wh - 34, ww, wh});
    houses.push_back(h);
  }

  // Extras around the street, dropped first when the picture has more than the target.
  int clouds = 3;
  int trees = 0;
  const double margin = (kWidth - span) / 2;
  if (margin >= 95) trees = 2;
  bool sun = true;
  // Must agree with the BeginSticker calls below: wall, roof and door make 3 per house, and each
  // window, chimney, cloud, tree and the sun adds one. It recounts on each call, so the trimming
  // loops see their own removals.
  auto total = [&] {
    int sum = (sun ? 1 : 0) + clouds + trees;
    for (const House& h : houses) sum += 3 + static_cast<int>(h.windows.size()) + (h.chimney ? 1 : 0);
    return sum;
  };
  // Trim in order of least loss to the street: chimneys, then windows down to two a house,
  // then trees and clouds, then windows down to one.
  for (House& h : houses)
    if (total() > target) h.chimney = false;
  // Takes at most one window per house in each pass, so the loss is spread along the street. With
  // windows 5, 5, 5 and five stickers too many, two passes leave 3, 3, 4. A pass that removes
  // nothing ends the loop, even if the total is still above target.
  auto trimWindows = [&](size_t keep) {
    for (bool trimmed = true; total() > target && trimmed;) {
      trimmed = false;
      for (House& h : houses) {
        if (total() > target && h.windows.size() > keep) {
          h.windows.pop_back();
          trimmed = true;
        }
      }
    }
  };
  trimWindows(2);
  while (total() > target && trees > 0) --trees;
  while (total() > target && clouds > 0) --clouds;
  trimWindows(1);
  // Walls, roofs, doors and one window per house are not trimmed, so the total cannot fall below
  // four per house.
  if (total() > target) sun = false;

  canvas.BeginBackground();
  SkyBackdrop(canvas, rng, Color::Hex("#d8f0fb"), Color::Hex("#bde5a0"), kGround);
  canvas.Rect(0, kGround, kWidth, 26, 0, Style::Flat(Color::Hex("#e9e1d3")));
  for (const House& h : houses) {
    PathData path;
    path.MoveTo({h.doorX + 6, kGround + 26}).LineTo({h.doorX + h.doorW - 6, kGround + 26});
    path.LineTo({h.doorX + h.doorW + 20, kHeight}).LineTo({h.doorX - 20, kHeight}).Close();
    canvas.Path(path, Style::Flat(Color::Hex("#f1e3c6")));
  }

  // Drawn even when the sun was trimmed, because the clouds are placed by it too.
  const bool sunLeft = rng.Chance(0.5);
  if (sun) {
    canvas.BeginSticker();
    const Vec2 c{sunLeft ? 110.0 : kWidth - 110, 110};
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4 + kPi / 8;
      // Each ray is a triangle with its tip at 88 and its base corners at 58, clear of the disc of
      // radius 48. Rays and disc belong to one sticker.
      canvas.Shape({c + Vec2::Polar(88, a), c + Vec2::Polar(58, a + 0.22), c + Vec2::Polar(58, a - 0.22)},
                   Style::Outlined(Color::Hex("#ffb43f")));
    }
    canvas.Circle(c, 48, Style::Outlined(Color::Hex("#ffd23f")));
  }
  // Clouds take the sky away from the sun, one above each third of the street.
  double highest = kGround;
  // The smallest y is the highest point, so this finds the top of the tallest roof.
  for (const House& h : houses) highest = std::min(highest, h.top - h.roofHeight);
  for (int k = 0; k < clouds; ++k) {
    canvas.BeginSticker();
    const double cx = sunLeft ? 330 + k * 180.0 : 470 - k * 180.0;
    // Clouds stay at least 40 above the tallest roof. At the extreme, a wall of 470 and a roof of
    // 150 peak at y 200, which caps the base at 160.
    const double base = std::min(100.0 + 55 * (k % 2) + rng.Uniform(0, 20), highest - 40);
    canvas.Path(CloudPath(cx, std::max(base, 90.0), 160, 74), Style::Outlined(Color{255, 255, 255}));
  }
  for (const House& h : houses) {
    canvas.BeginSticker();
    canvas.Rect(h.x, h.top, h.w, kGround - h.top, 0, Style::Outlined(h.wall));
    const Style brick = Style::Flat(h.wall.Darker(0.1));
    for (int k = 0; k < 4; ++k)
      canvas.Rect(h.x + rng.Uniform(10, h.w - 50), rng.Uniform(h.top + 20, kGround - 30), 36, 12, 6, brick);
    if (h.chimney) {
      canvas.BeginSticker();
      // On a mansard the 56-wide shaft ends 18 units inside the wall's right edge; on a gable it
      // starts just past the ridge, at 68% of the width.
      const double cx = h.roof == Roof::Gable ? h.x + h.w * 0.68 : h.x + h.w - 74;
      // Tall enough to show well above the roof, which is drawn over its foot.
      const double chimneyTop = h.top - h.roofHeight - (h.roof == Roof::Mansard ? 55 : 20);
      const Color brick = palette.At(static_cast<size_t>(hue + 4));
      // The foot ends 0.3 of the roof height above the wall top, where the roof sticker drawn next
      // hides it.
      canvas.Rect(cx, chimneyTop, 56, h.top - 0.3 * h.roofHeight - chimneyTop, 0, Style::Outlined(brick.Darker(0.1)));
      canvas.Rect(cx - 10, chimneyTop - 16, 76, 22, 5, Style::Outlined(brick.Darker(0.3)));
    }
    canvas.BeginSticker();
    DrawRoof(canvas, h);
    canvas.BeginSticker();
    PathData door;
    const double dt = kGround - h.doorH;
    door.MoveTo({h.doorX, kGround}).LineTo({h.doorX, dt + h.doorW / 2}).ArcTo({h.doorX + h.doorW / 2, dt + h.doorW / 2}, h.doorW / 2, kPi, 2 * kPi);
    door.LineTo({h.doorX + h.doorW, kGround}).Close();
    canvas.Path(door, Style::Outlined(h.door));
    // The panel starts 10 below the arch's spring line and ends 20 above the ground. An 80 by 130
    // door gets a 52 by 60 panel.
    canvas.Rect(h.doorX + 14, dt + h.doorW / 2 + 10, h.doorW - 28, h.doorH - h.doorW / 2 - 30, 5, Style::Outlined(h.door.Darker(0.12), 3));
    canvas.Circle({h.doorX + h.doorW - 14, kGround - h.doorH * 0.42}, 6, Style::Outlined(Color::Hex("#ffd23f"), 3));
    for (const Window& w : h.windows) {
      canvas.BeginSticker();
      DrawWindow(canvas, w, h.pane);
    }
  }
  for (int k = 0; k < trees; ++k) {
    canvas.BeginSticker();
    // The crown bulges a little past its nominal width; keep it clear of the houses.
    const double treeWidth = std::min(150.0, margin - 24);
    // Trees exist only when the margin is at least 95, so the width is at least 71. If just one
    // survived the trimming it stands on the left.
    DrawTree(canvas, k == 0 ? margin / 2 : kWidth - margin / 2, treeWidth);
  }
  canvas.End();
}

}  // namespace BookGen
