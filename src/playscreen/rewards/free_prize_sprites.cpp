/*
 * Paints the gift, check and confetti sprites in code and keeps each one for reuse. A public
 * method passes its key and a painter to Cached, which paints only on the first request for that
 * kind, tier and size. The painters work per pixel with signed distances, negative inside a shape:
 * max intersects two shapes, min joins them, and Over lays its second colour on its first.
 * Coordinates are fractions of the square with y growing downward, so a drawing keeps its
 * proportions at any size.
 */
#include "playscreen/rewards/free_prize_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "progression/ui/shape_paint.h"

namespace Sticker::UI {

using Engine::Color;
using Engine::Sprite;
using Engine::Vector2;

using namespace ShapePaint;

namespace {

struct GiftColours {
  Color box, boxRim, ribbon, ribbonRim;
};

// TIER_3 leaves the switch for the last return, which also serves a value outside the enum.
GiftColours ColoursOf(PrizeTier tier) {
  switch (tier) {
    case PrizeTier::TIER_1:
      return {Color::FromRGBA8(0x4f, 0xa3, 0xff), Color::FromRGBA8(0x2a, 0x64, 0xc7), Color::FromRGBA8(0xff, 0xd1, 0x4a),
              Color::FromRGBA8(0xc9, 0x93, 0x10)};
    case PrizeTier::TIER_2:
      return {Color::FromRGBA8(0xb0, 0x6c, 0xe8), Color::FromRGBA8(0x74, 0x3a, 0xb0), Color::FromRGBA8(0x5f, 0xe0, 0xb0),
              Color::FromRGBA8(0x2a, 0x9a, 0x72)};
    case PrizeTier::TIER_3:
      break;
  }
  return {Color::FromRGBA8(0xff, 0x6b, 0x6b), Color::FromRGBA8(0xc0, 0x37, 0x3f), Color::FromRGBA8(0xff, 0xe0, 0x6a),
          Color::FromRGBA8(0xc9, 0x93, 0x10)};
}

enum class Kind { Bottom, Top, Opened, Check, Confetti };

// A filled shape with a dark rim of `rim` pixels, as every sticker-book drawing has.
Color Rimmed(Color fill, Color rimColour, float d, float rim) {
  // Adding rim to the distance shrinks the fill inside the shape: with rim 4, a pixel 3 deep gives
  // 1 and shows the rim, one 6 deep gives -2 and shows the fill.
  return Over(WithCoverage(rimColour, d), WithCoverage(fill, d + rim));
}

// The result must depend on the key alone, because later calls get the first sprite whatever their
// paint would draw. Nothing is erased, so every size requested stays in memory.
template <typename Fn>
std::shared_ptr<Sprite> Cached(Kind kind, PrizeTier tier, int size, Fn&& paint) {
  static std::map<std::tuple<Kind, PrizeTier, int>, std::shared_ptr<Sprite>> painted;
  auto key = std::make_tuple(kind, tier, size);
  if (auto it = painted.find(key); it != painted.end()) return it->second;
  auto sprite = paint();
  painted.emplace(key, sprite);
  return sprite;
}

// The box's body spans x 0.16..0.84 and y 0.46..0.9 of the square; the lid 0.1..0.9 and 0.3..0.48.
std::shared_ptr<Sprite> PaintBottom(PrizeTier tier, int size, bool open) {
  const GiftColours c = ColoursOf(tier);
  const float s = static_cast<float>(size);
  // Scales with the sprite, 4 pixels at size 160, but below size 80 it holds at 2 so the outline
  // does not vanish.
  const float rim = std::max(2.0f, s * 0.025f);
  return Paint(size, [&](Vector2 p) {
    const float body = BoxDistance(p, {s * 0.16f, s * 0.46f}, {s * 0.84f, s * 0.9f}, s * 0.04f);
    // The body cut to a centred vertical strip, 0.14 of the width: 22.4 pixels at size 160.
    const float ribbon = std::max(body, std::abs(p.x - s * 0.5f) - s * 0.07f);
    Color out{0, 0, 0, 0};
    if (open) {
      // Light rising from the open box.
      const float glow = std::clamp((s * 0.5f - p.y) / (s * 0.4f), 0.0f, 1.0f) *
                         std::clamp(1 - std::abs(p.x - s * 0.5f) / (s * 0.34f), 0.0f, 1.0f);
      // Glow is 0 at mid-height and reaches 1 at a tenth from the top, fading sideways too. On the
      // centre line at 0.3 it is 0.5, giving an alpha of about 0.34; the peak is 0.6.
      if (p.y < s * 0.5f) out = Color{1, 0.95f, 0.6f, 0.75f * (1 - glow * 0.2f) * glow};
      const float inside = BoxDistance(p, {s * 0.2f, s * 0.4f}, {s * 0.8f, s * 0.52f}, s * 0.03f);
      // The dark opening goes down before the body, which then covers all of it below 0.46 and
      // leaves a strip as the box's inside.
      out = Over(out, Rimmed(c.boxRim, c.boxRim, inside, rim));
    }
    out = Over(out, Rimmed(c.box, c.boxRim, body, rim));
    out = Over(out, Rimmed(c.ribbon, c.ribbonRim, ribbon, rim * 0.8f));
    return out;
  });
}

std::shared_ptr<Sprite> PaintTop(PrizeTier tier, int size) {
  const GiftColours c = ColoursOf(tier);
  const float s = static_cast<float>(size);
  const float rim = std::max(2.0f, s * 0.025f);
  return Paint(size, [&](Vector2 p) {
    const float lid = BoxDistance(p, {s * 0.1f, s * 0.3f}, {s * 0.9f, s * 0.48f}, s * 0.04f);
    const float band = std::max(lid, std::abs(p.x - s * 0.5f) - s * 0.07f);
    // Two loops of the bow and the knot between them.
    const Vector2 left{s * 0.38f, s * 0.22f}, right{s * 0.62f, s * 0.22f};
    // A ring rather than a disc: the distance to a circle of radius 0.08, less 0.035, fills from
    // 0.045 to 0.115 of the size.
    const float loopL = std::abs(Vector2::Distance(p, left) - s * 0.08f) - s * 0.035f;
    const float loopR = std::abs(Vector2::Distance(p, right) - s * 0.08f) - s * 0.035f;
    const float knot = Vector2::Distance(p, {s * 0.5f, s * 0.28f}) - s * 0.06f;
    // Painted back to front: the lid hides the lower ends of the loops, and the knot covers where
    // they meet.
    Color out = Rimmed(c.ribbon, c.ribbonRim, std::min(loopL, loopR), rim * 0.8f);
    out = Over(out, Rimmed(c.box, c.boxRim, lid, rim));
    out = Over(out, Rimmed(c.ribbon, c.ribbonRim, band, rim * 0.8f));
    out = Over(out, Rimmed(c.ribbon, c.ribbonRim, knot, rim * 0.8f));
    return out;
  });
}

}  // namespace

std::shared_ptr<Sprite> FreePrizeSprites::GiftBottom(PrizeTier tier, int size) {
  return Cached(Kind::Bottom, tier, size, [&] { return PaintBottom(tier, size, false); });
}

// Shares the square of GiftBottom, where the lid's lower edge at 0.48 overlaps the body's top at
// 0.46, so no gap shows when closed.
std::shared_ptr<Sprite> FreePrizeSprites::GiftTop(PrizeTier tier, int size) {
  return Cached(Kind::Top, tier, size, [&] { return PaintTop(tier, size); });
}

std::shared_ptr<Sprite> FreePrizeSprites::GiftOpened(PrizeTier tier, int size) {
  return Cached(Kind::Opened, tier, size, [&] { return PaintBottom(tier, size, true); });
}

std::shared_ptr<Sprite> FreePrizeSprites::Check(int size) {
  // The drawing has no tier, so a fixed one fills the key and a single copy serves each size.
  return Cached(Kind::Check, PrizeTier::TIER_1, size, [&] {
    const float s = static_cast<float>(size);
    const Color green = Color::FromRGBA8(0x3d, 0xc2, 0x6b), lip = Color::FromRGBA8(0x27, 0x94, 0x4e);
    return Paint(size, [&](Vector2 p) {
      const float disc = Vector2::Distance(p, {s / 2, s / 2}) - s * 0.46f;
      // Two strokes joined at (0.44, 0.68), each 0.12 of the size wide with round ends.
      const float tick = std::min(SegmentDistance(p, {s * 0.28f, s * 0.52f}, {s * 0.44f, s * 0.68f}),
                                  SegmentDistance(p, {s * 0.44f, s * 0.68f}, {s * 0.74f, s * 0.34f})) -
                         s * 0.06f;
      return Over(Rimmed(green, lip, disc, std::max(2.0f, s * 0.06f)), WithCoverage(Color::white(), tick));
    });
  });
}

std::shared_ptr<Sprite> FreePrizeSprites::Confetti(int size) {
  return Cached(Kind::Confetti, PrizeTier::TIER_1, size, [&] {
    const float s = static_cast<float>(size);
    return Paint(size, [&](Vector2 p) {
      return WithCoverage(Color::white(), BoxDistance(p, {s * 0.1f, s * 0.3f}, {s * 0.9f, s * 0.7f}, s * 0.12f));
    });
  });
}

}  // namespace Sticker::UI
