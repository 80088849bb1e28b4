/*
 * Paints the HUD's icons pixel by pixel from distances to simple shapes. A distance is negative
 * inside a shape, so std::min joins shapes, std::max keeps their overlap and subtracting a number
 * swells the outline. WithCoverage turns a distance into a coloured layer and Over lays the next
 * layer on top. Coordinates are fractions of the icon's size with y growing downwards, so an icon
 * keeps its proportions at other sizes.
 */
#include "playscreen/hud/hud_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>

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

const Color kHouse = Color::FromRGBA8(0x6c, 0x5c, 0xe7);
const Color kHeart = Color::FromRGBA8(0xff, 0x4d, 0x6d);
const Color kHeartRim = Color::FromRGBA8(0xc9, 0x1f, 0x45);
const Color kKey = Color::FromRGBA8(0xff, 0xb8, 0x1c);
const Color kKeyRim = Color::FromRGBA8(0xb9, 0x7a, 0x00);
const Color kDownload = Color::FromRGBA8(0x2e, 0xb8, 0x72);

}  // namespace

std::shared_ptr<Sprite> HudSprites::HomeIcon(int size) {
  const float s = static_cast<float>(size);
  const float round = s * 0.04f;
  const std::array<Vector2, 3> roof{Vector2{s * 0.5f, s * 0.12f}, Vector2{s * 0.9f, s * 0.5f},
                                    Vector2{s * 0.1f, s * 0.5f}};
  return Paint(size, [&](Vector2 p) {
    // Joins the roof, the walls and the chimney into one outline. Taking off the rounding widens
    // the roof by 4 pixels at size 100 and softens its corners.
    float d = std::min({PolygonDistance(p, roof) - round,
                        BoxDistance(p, {s * 0.22f, s * 0.42f}, {s * 0.78f, s * 0.88f}, s * 0.06f),
                        BoxDistance(p, {s * 0.64f, s * 0.18f}, {s * 0.76f, s * 0.42f}, s * 0.02f)});
    Color c = WithCoverage(kHouse, d);
    float door = BoxDistance(p, {s * 0.42f, s * 0.6f}, {s * 0.58f, s * 0.88f}, s * 0.05f);
    // The larger of the two distances clips the door to the house.
    return Over(c, WithCoverage(Palette::kGold, std::max(door, d)));
  });
}

std::shared_ptr<Sprite> HudSprites::HeartIcon(int size) {
  const float s = static_cast<float>(size);
  const float r = s * 0.22f;
  const Vector2 left{s * 0.3f, s * 0.36f}, right{s * 0.7f, s * 0.36f};
  const std::array<Vector2, 3> tip{Vector2{s * 0.1f, s * 0.42f}, Vector2{s * 0.9f, s * 0.42f},
                                   Vector2{s * 0.5f, s * 0.88f}};
  // At size 100 the rim is 6 pixels wide; at size 20 the share would be 1.2, so the minimum of 2
  // applies.
  const float rim = std::max(2.0f, s * 0.06f);
  return Paint(size, [&](Vector2 p) {
    float d = std::min({Vector2::Distance(p, left) - r, Vector2::Distance(p, right) - r,
                        PolygonDistance(p, tip) - s * 0.02f});
    Color c = WithCoverage(kHeartRim, d);
    // Adding the rim's width shrinks the shape, which leaves the darker colour visible around the
    // edge.
    c = Over(c, WithCoverage(kHeart, d + rim));
    Color shine{1, 1, 1, 0.55f};
    // The highlight is clipped to the inner heart so that it can't spill onto the rim.
    return Over(c, WithCoverage(shine, std::max(Vector2::Distance(p, {s * 0.3f, s * 0.32f}) - s * 0.07f, d + rim)));
  });
}

std::shared_ptr<Sprite> HudSprites::KeyIcon(int size) {
  const float s = static_cast<float>(size);
  const Vector2 bow{s * 0.3f, s * 0.5f};
  const float rim = std::max(2.0f, s * 0.05f);
  return Paint(size, [&](Vector2 p) {
    float ring = Vector2::Distance(p, bow) - s * 0.2f;
    float shaft = BoxDistance(p, {s * 0.42f, s * 0.45f}, {s * 0.9f, s * 0.55f}, s * 0.02f);
    float bit1 = BoxDistance(p, {s * 0.72f, s * 0.5f}, {s * 0.8f, s * 0.7f}, s * 0.02f);
    float bit2 = BoxDistance(p, {s * 0.83f, s * 0.5f}, {s * 0.9f, s * 0.65f}, s * 0.02f);
    float d = std::min({ring, shaft, bit1, bit2});
    float hole = Vector2::Distance(p, bow) - s * 0.08f;
    // Cuts the hole out of the joined shape. This comes before the rim is applied, so the dark
    // edge runs round the hole as well.
    d = std::max(d, -hole);
    return Over(WithCoverage(kKeyRim, d), WithCoverage(kKey, d + rim));
  });
}

std::shared_ptr<Sprite> HudSprites::DownloadIcon(int size) {
  const float s = static_cast<float>(size);
  const float w = s * 0.09f;
  const std::array<Vector2, 3> head{Vector2{s * 0.28f, s * 0.42f}, Vector2{s * 0.72f, s * 0.42f},
                                    Vector2{s * 0.5f, s * 0.66f}};
  return Paint(size, [&](Vector2 p) {
    float shaft = BoxDistance(p, {s * 0.5f - w / 2, s * 0.12f}, {s * 0.5f + w / 2, s * 0.46f}, w / 3);
    float arrow = std::min(shaft, PolygonDistance(p, head) - s * 0.02f);
    // Three strokes form an open box. Taking off half of w makes each w wide with round ends, 9
    // pixels at size 100.
    float tray = std::min({SegmentDistance(p, {s * 0.16f, s * 0.62f}, {s * 0.16f, s * 0.84f}),
                           SegmentDistance(p, {s * 0.16f, s * 0.84f}, {s * 0.84f, s * 0.84f}),
                           SegmentDistance(p, {s * 0.84f, s * 0.84f}, {s * 0.84f, s * 0.62f})}) -
                 w / 2;
    return WithCoverage(kDownload, std::min(arrow, tray));
  });
}

}  // namespace Sticker::UI
