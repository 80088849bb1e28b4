/*
 * Draws the powerup art pixel by pixel from signed distances, negative inside a shape and positive
 * outside. A drawing function scales its shapes from `size`, then hands Paint a lambda that
 * returns the colour at point `p`. Inside it, WithCoverage turns a distance into a colour layer
 * and Over lays that layer on what is already there, so the order of the calls is the stacking
 * order. Subtracting from a distance grows the shape, which is how outlines are made: the grown
 * shape goes down first and the plain one on top. Y grows downwards.
 */
#include "playscreen/powerups/powerup_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "progression/ui/palette.h"
#include "progression/ui/shape_paint.h"

namespace Sticker::UI {

using Engine::Color;
using Engine::Sprite;
using Engine::Texture;
using Engine::Vector2;

using namespace ShapePaint;

namespace {

constexpr Color kBulb = Color::FromRGBA8(0xff, 0xd4, 0x3b);
constexpr Color kBulbShine = Color::FromRGBA8(0xff, 0xf6, 0xc8);
constexpr Color kMetal = Color::FromRGBA8(0x9a, 0xa3, 0xb5);
constexpr Color kFace = Color::FromRGBA8(0xe8, 0xf4, 0xff);
constexpr Color kRim = Color::FromRGBA8(0x4b, 0x7b, 0xd8);
constexpr Color kNeedleRed = Color::FromRGBA8(0xf0, 0x4a, 0x4a);
constexpr Color kNeedleWhite = Color::FromRGBA8(0xf4, 0xf4, 0xf4);
constexpr Color kAdGreen = Color::FromRGBA8(0x34, 0xc7, 0x59);
constexpr Color kEmptyGrey = Color::FromRGBA8(0x9a, 0xa0, 0xad);

// The needle as a rhombus pointing up from `c`, `len` long each way.
std::array<Vector2, 3> NeedleHalf(Vector2 c, float len, float width, bool up) {
  // The half is a triangle whose base runs through `c`, so a whole needle takes two calls, one up
  // and one down. `width` is half of the base, and going up means subtracting from y.
  float s = up ? -1.0f : 1.0f;
  return {Vector2{c.x - width, c.y}, Vector2{c.x, c.y + s * len}, Vector2{c.x + width, c.y}};
}

}  // namespace

std::shared_ptr<Sprite> PowerupSprites::BulbIcon(int size) {
  float s = static_cast<float>(size);
  Vector2 globe{s * 0.5f, s * 0.4f};
  // The outline scales with the icon but keeps at least 2 pixels: at 128 it is 6.4, and below 40
  // the floor takes over.
  float r = s * 0.3f, rim = std::max(2.0f, s * 0.05f);
  return Paint(size, [=](Vector2 p) {
    // The glass narrows into the neck above the base.
    float glass = Vector2::Distance(p, globe) - r;
    std::array<Vector2, 4> neck{Vector2{s * 0.36f, s * 0.55f}, Vector2{s * 0.64f, s * 0.55f},
                                Vector2{s * 0.6f, s * 0.72f}, Vector2{s * 0.4f, s * 0.72f}};
    // The smaller of two distances is the distance to both shapes joined. Inking the joined shape
    // puts one outline around glass and neck, with no line where they meet.
    float bulb = std::min(glass, PolygonDistance(p, neck));
    Color pixel = WithCoverage(Palette::kInk, bulb - rim);
    pixel = Over(pixel, WithCoverage(kBulb, bulb));
    pixel = Over(pixel, WithCoverage(kBulbShine, Vector2::Distance(p, globe + Vector2{-r * 0.38f, -r * 0.38f}) - r * 0.22f));
    // Base: three grey bands.
    for (int band = 0; band < 3; ++band) {
      // Bands sit at 0.76, 0.83 and 0.90 of the size and get narrower downwards. Each is 0.06
      // thick on a step of 0.07, so the ink of a lower band is painted over the bottom edge of the
      // one above and separates them.
      float y = s * (0.76f + 0.07f * band);
      float half = s * (0.12f - 0.015f * band);
      float d = SegmentDistance(p, {s * 0.5f - half, y}, {s * 0.5f + half, y}) - s * 0.03f;
      pixel = Over(pixel, WithCoverage(Palette::kInk, d - rim * 0.5f));
      pixel = Over(pixel, WithCoverage(kMetal, d));
    }
    return pixel;
  });
}

std::shared_ptr<Sprite> PowerupSprites::CompassIcon(int size) {
  float s = static_cast<float>(size);
  Vector2 c{s * 0.5f, s * 0.5f};
  // At size 128 the radius is 53.8 and the rim 10.2; the 3 pixel floor applies below 37.5.
  float r = s * 0.42f, rim = std::max(3.0f, s * 0.08f);
  return Paint(size, [=](Vector2 p) {
    float d = Vector2::Distance(p, c);
    // This outline is a fixed 1.5 pixels, whatever the size.
    Color pixel = WithCoverage(Palette::kInk, d - r - 1.5f);
    pixel = Over(pixel, WithCoverage(kRim, d - r));
    pixel = Over(pixel, WithCoverage(kFace, d - (r - rim)));
    // Four ticks on the face.
    for (int k = 0; k < 4; ++k) {
      float a = k * Engine::Mathf::PI / 2;
      Vector2 dir{std::cos(a), std::sin(a)};
      // Measured in rim widths from the outer edge, where the face begins at 1.0, so the ticks
      // stay on the face when the rim's floor applies.
      float tick = SegmentDistance(p, c + dir * (r - rim * 2.2f), c + dir * (r - rim * 1.3f)) - s * 0.012f;
      pixel = Over(pixel, WithCoverage(Palette::kInk, tick));
    }
    // A slanted needle: red to the north-east, white to the south-west.
    Vector2 axis = Vector2{1, -1}.Normalized(), side{axis.y * -1, axis.x};
    float len = r * 0.72f, width = s * 0.085f;
    // Both halves share the base corners at `c` plus and minus `side`, which is `axis` turned by a
    // right angle. They therefore meet without a gap.
    std::array<Vector2, 3> north{c + side * width, c + axis * len, c - side * width};
    std::array<Vector2, 3> south{c + side * width, c - axis * len, c - side * width};
    // One ink layer for both halves together, laid before the colours so that it shows just around
    // the needle.
    pixel =
        Over(pixel, WithCoverage(Palette::kInk, std::min(PolygonDistance(p, north), PolygonDistance(p, south)) - 1.5f));
    pixel = Over(pixel, WithCoverage(kNeedleRed, PolygonDistance(p, north)));
    pixel = Over(pixel, WithCoverage(kNeedleWhite, PolygonDistance(p, south)));
    pixel = Over(pixel, WithCoverage(Palette::kInk, d - s * 0.04f));
    return pixel;
  });
}

std::shared_ptr<Sprite> PowerupSprites::AdMarker(int size) {
  float s = static_cast<float>(size);
  Vector2 c{s * 0.5f, s * 0.5f};
  return Paint(size, [=](Vector2 p) {
    // The white disc is larger than the green one by 0.06 of the size, which leaves a white ring:
    // about 4.6 pixels at 76.
    Color pixel = WithCoverage(Color::white(), Vector2::Distance(p, c) - s * 0.48f);
    pixel = Over(pixel, WithCoverage(kAdGreen, Vector2::Distance(p, c) - s * 0.42f));
    // The corners average to x = 0.507, so the triangle looks centred although its box, 0.4 to
    // 0.72, lies to the right.
    std::array<Vector2, 3> play{Vector2{s * 0.4f, s * 0.3f}, Vector2{s * 0.72f, s * 0.5f}, Vector2{s * 0.4f, s * 0.7f}};
    return Over(pixel, WithCoverage(Color::white(), PolygonDistance(p, play)));
  });
}

std::shared_ptr<Sprite> PowerupSprites::EmptyMarker(int size) {
  float s = static_cast<float>(size);
  Vector2 c{s * 0.5f, s * 0.5f};
  return Paint(size, [=](Vector2 p) {
    Color pixel = WithCoverage(Color::white(), Vector2::Distance(p, c) - s * 0.48f);
    pixel = Over(pixel, WithCoverage(kEmptyGrey, Vector2::Distance(p, c) - s * 0.42f));
    float arm = s * 0.22f, w = s * 0.06f;
    // Two crossing strokes joined by the smaller distance; taking `w` off gives them their
    // thickness.
    float plus = std::min(SegmentDistance(p, c - Vector2{arm, 0}, c + Vector2{arm, 0}),
                          SegmentDistance(p, c - Vector2{0, arm}, c + Vector2{0, arm})) - w;
    return Over(pixel, WithCoverage(Color::white(), plus));
  });
}

std::shared_ptr<Sprite> PowerupSprites::CompassBody(int size) {
  float s = static_cast<float>(size);
  Vector2 c{s * 0.5f, s * 0.5f};
  // Smaller than the icon's 0.42 to leave room for the shadow, which reaches 0.36 + 0.025 + 0.06 =
  // 0.445 of the size below the centre.
  float r = s * 0.36f;
  return Paint(size, [=](Vector2 p) {
    float d = Vector2::Distance(p, c);
    // A soft shadow below, then the white card with a blue rim.
    float shadow = Vector2::Distance(p, c + Vector2{0, s * 0.025f}) - r;
    // Alpha is 0.3 inside the shadow's circle and falls evenly to 0 over the next 0.06 of the
    // size; halfway out it is 0.15. The clamp stops it rising further inside.
    Color pixel{0.16f, 0.12f, 0.3f, 0.3f * std::clamp(1 - shadow / (s * 0.06f), 0.0f, 1.0f)};
    pixel = Over(pixel, WithCoverage(kRim, d - r));
    pixel = Over(pixel, WithCoverage(Color::white(), d - r * 0.88f));
    for (int k = 0; k < 8; ++k) {
      float a = k * Engine::Mathf::PI / 4;
      Vector2 dir{std::cos(a), std::sin(a)};
      // Even `k` gives the four main directions a longer tick, 0.14 of the radius against 0.06 for
      // the diagonals.
      float inner = k % 2 == 0 ? r * 0.66f : r * 0.74f;
      float tick = SegmentDistance(p, c + dir * inner, c + dir * (r * 0.8f)) - s * 0.008f;
      pixel = Over(pixel, WithCoverage(Palette::kInk, tick));
    }
    return pixel;
  });
}

std::shared_ptr<Sprite> PowerupSprites::CompassNeedle(int size) {
  float s = static_cast<float>(size);
  Vector2 c{s * 0.5f, s * 0.5f};
  float len = s * 0.44f, width = s * 0.11f;
  return Paint(size, [=](Vector2 p) {
    // The white half is a fifth shorter than the red one, but both start at the image centre,
    // which is also where the cap is drawn.
    auto north = NeedleHalf(c, len, width, true), south = NeedleHalf(c, len * 0.8f, width, false);
    float both = std::min(PolygonDistance(p, north), PolygonDistance(p, south));
    Color pixel = WithCoverage(Palette::kInk, both - 1.5f);
    pixel = Over(pixel, WithCoverage(kNeedleRed, PolygonDistance(p, north)));
    pixel = Over(pixel, WithCoverage(kNeedleWhite, PolygonDistance(p, south)));
    return Over(pixel, WithCoverage(Palette::kInk, Vector2::Distance(p, c) - s * 0.05f));
  });
}

std::shared_ptr<Sprite> PowerupSprites::CompassPointer(int size) {
  float s = static_cast<float>(size);
  return Paint(size, [=](Vector2 p) {
    std::array<Vector2, 3> tip{Vector2{s * 0.2f, s * 0.8f}, Vector2{s * 0.5f, s * 0.15f}, Vector2{s * 0.8f, s * 0.8f}};
    float d = PolygonDistance(p, tip);
    return Over(WithCoverage(Color::white(), d - s * 0.06f), WithCoverage(kNeedleRed, d));
  });
}

}  // namespace Sticker::UI
