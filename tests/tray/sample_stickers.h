/*
 * Draws sample stickers from signed distance functions, so the tests need no image files. Each
 * sample function supplies a fill colour and a shape; Make evaluates the shape at every pixel
 * centre and returns the plain sticker together with the bordered, shadowed one. Both pictures get
 * their sticker from StickerPixel, so it looks the same in the two.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace TrayTest {

// Stand-ins for the book compiler's sticker pictures: the coloured sticker with a dark rim,
// and the tray look of it on a white border with a soft shadow, 20 px larger on every side.
struct SampleSticker {
  std::shared_ptr<Engine::Sprite> outline;
  std::shared_ptr<Engine::Sprite> colored;
};

namespace detail {

using Engine::Color;
using Engine::Vector2;

// Signed distance in pixels (negative inside) over the coloured picture's pixels.
using Shape = std::function<float(Vector2)>;

// Turns distance into coverage over a one-pixel ramp, which smooths edges: -0.5 gives 1, 0 gives
// 0.5 and 0.5 gives 0.
inline float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Source-over blending for colours not multiplied by alpha, hence the division by the resulting
// alpha. The early return keeps two clear colours from dividing by zero.
inline Color Over(Color base, Color top) {
  float a = top.a + base.a * (1 - top.a);
  if (a <= 0) return Color::clear();
  auto mix = [&](float t, float b) { return (t * top.a + b * base.a * (1 - top.a)) / a; };
  return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), a};
}

inline Color StickerPixel(const Shape& shape, Vector2 q, Color fill) {
  float d = shape(q);
  Color rim = Color::FromRGBA8(0x3a, 0x2e, 0x2a);
  rim.a = Cover(d);
  Color inner = fill;
  // The fill starts 5 px further in, which leaves the rim visible as a band.
  inner.a = Cover(d + 5);
  return Over(rim, inner);
}

inline SampleSticker Make(int w, int h, Color fill, const Shape& shape) {
  auto colored = std::make_shared<Engine::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) colored->SetPixel(x, y, StickerPixel(shape, {x + 0.5f, y + 0.5f}, fill));
  auto outline = std::make_shared<Engine::Texture>(w + 40, h + 40);
  for (int y = 0; y < h + 40; ++y)
    for (int x = 0; x < w + 40; ++x) {
      // Outline pixel (20, 20) samples (0.5, 0.5), the same point as pixel (0, 0) of the plain
      // picture.
      Vector2 q{x + 0.5f - 20, y + 0.5f - 20};
      float shadowD = shape(q - Vector2{3, 6}) - 6;
      // Full strength inside the grown shape, then a Gaussian fall-off: 5 px out the alpha is 0.3
      // * exp(-0.5), about 0.18.
      Color pixel{0.1f, 0.08f, 0.2f, 0.3f * (shadowD <= 0 ? 1 : std::exp(-shadowD * shadowD / 50))};
      Color border = Color::white();
      border.a = Cover(shape(q) - 6);
      pixel = Over(pixel, border);
      outline->SetPixel(x, y, Over(pixel, StickerPixel(shape, q, fill)));
    }
  return {Engine::Sprite::Create(outline), Engine::Sprite::Create(colored)};
}

}  // namespace detail

inline SampleSticker SampleBall(int size) {
  float r = size / 2.0f;
  return detail::Make(size, size, Engine::Color::FromRGBA8(0xff, 0x5a, 0x5f),
                      [r](Engine::Vector2 p) { return Engine::Vector2::Distance(p, {r, r}) - (r - 4); });
}

inline SampleSticker SampleStar(int size) {
  float c = size / 2.0f, outer = c - 8, inner = outer * 0.5f;
  std::vector<Engine::Vector2> points;
  for (int i = 0; i < 10; ++i) {
    float angle = (90.0f + 36.0f * i) * Engine::Mathf::Deg2Rad;
    float r = i % 2 == 0 ? outer : inner;
    points.push_back({c + r * std::cos(angle), c + size * 0.04f - r * std::sin(angle)});
  }
  return detail::Make(size, size, Engine::Color::FromRGBA8(0xff, 0xc8, 0x3d), [points](Engine::Vector2 p) {
    float edge = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      Engine::Vector2 a = points[j], ab = points[i] - a;
      float t = std::clamp(Engine::Vector2::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
      edge = std::min(edge, Engine::Vector2::Distance(p, a + ab * t));
      // Even-odd test: an edge crossed to the right of p flips inside. The division is reached
      // only when the edge's ends lie on different sides of p.y, so its divisor is not zero.
      if ((points[i].y > p.y) != (a.y > p.y) && p.x < (a.x - points[i].x) * (p.y - points[i].y) / (a.y - points[i].y) + points[i].x)
        inside = !inside;
    }
    return inside ? -edge : edge;
  });
}

inline SampleSticker SampleBus(int w, int h) {
  float radius = h * 0.28f;
  return detail::Make(w, h, Engine::Color::FromRGBA8(0x4d, 0x9d, 0xe0), [=](Engine::Vector2 p) {
    // Distance to an inner box less the corner radius. At 420 by 200 the radius is 56 and the box
    // spans 60 to 360 by 60 to 140. std::clamp needs lo to be no larger than w - lo and h - lo.
    float lo = 4 + radius;
    Engine::Vector2 c{std::clamp(p.x, lo, w - lo), std::clamp(p.y, lo, h - lo)};
    return Engine::Vector2::Distance(p, c) - radius;
  });
}

}  // namespace TrayTest
