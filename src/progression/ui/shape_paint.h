#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

// The play screen's icons are drawn in code as signed-distance shapes, antialiased by
// pixel coverage and layered with straight alpha. Distances are in pixels, negative inside.
namespace Sticker::UI::ShapePaint {

// How much of a pixel a shape covers given its signed distance.
inline float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// An axis-aligned box given by its corners, its corners rounded by `radius`.
inline float BoxDistance(Engine::Vector2 p, Engine::Vector2 min, Engine::Vector2 max, float radius = 0) {
  const Engine::Vector2 c{(min.x + max.x) / 2, (min.y + max.y) / 2};
  const Engine::Vector2 h{(max.x - min.x) / 2 - radius, (max.y - min.y) / 2 - radius};
  const float dx = std::fabs(p.x - c.x) - h.x, dy = std::fabs(p.y - c.y) - h.y;
  const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

inline float SegmentDistance(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
  const Engine::Vector2 ab = b - a;
  const float t = std::clamp(Engine::Vector2::Dot(p - a, ab) / std::max(ab.SqrLength(), 1e-6f), 0.0f, 1.0f);
  return Engine::Vector2::Distance(p, a + ab * t);
}

// A convex or concave polygon (even-odd inside test).
template <size_t N>
float PolygonDistance(Engine::Vector2 p, const std::array<Engine::Vector2, N>& points) {
  float edge = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = N - 1; i < N; j = i++) {
    edge = std::min(edge, SegmentDistance(p, points[j], points[i]));
    if ((points[i].y > p.y) != (points[j].y > p.y) &&
        p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) + points[i].x)
      inside = !inside;
  }
  return inside ? -edge : edge;
}

// Straight alpha over: `top` painted onto `base`.
inline Engine::Color Over(Engine::Color base, Engine::Color top) {
  const float a = top.a + base.a * (1 - top.a);
  if (a <= 0) return Engine::Color::clear();
  auto mix = [&](float t, float b) { return (t * top.a + b * base.a * (1 - top.a)) / a; };
  return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), a};
}

inline Engine::Color WithCoverage(Engine::Color c, float distance) {
  c.a *= Coverage(distance);
  return c;
}

// A size x size sprite whose every pixel is what `pixel` gives for the pixel's centre
// (texture rows run down).
template <typename Fn>
std::shared_ptr<Engine::Sprite> Paint(int size, Fn&& pixel) {
  auto tex = std::make_shared<Engine::Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) tex->SetPixel(x, y, pixel(Engine::Vector2{x + 0.5f, y + 0.5f}));
  return Engine::Sprite::Create(std::move(tex));
}

}  // namespace Sticker::UI::ShapePaint
