/*
 * Paints small textures in code and wraps them as sprites. Each sprite is built on the first
 * request and kept in a function-local static, so later callers share the same object and a change
 * to it would show everywhere. The close button works from distances to its circle and strokes,
 * which gives it soft edges.
 */
#include "board/board_sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "progression/ui/palette.h"

namespace Sticker {

using Engine::Color;
using Engine::Sprite;
using Engine::Texture;
using Engine::Vector2;

namespace {

// Projects p onto the line and clamps to the ends: for a (0, 0), b (10, 0) and p (13, 4), t is
// 1.3, clamped to 1, and the distance is 5. The ends must differ, because their squared distance
// is the divisor.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float t = Engine::Mathf::Clamp01(Vector2::Dot(p - a, ab) / ab.SqrLength());
  return Vector2::Distance(p, a + ab * t);
}

}  // namespace

std::shared_ptr<Sprite> BoardSprites::BorderWhite() {
  static const auto sprite = [] {
    auto texture = std::make_shared<Texture>(32, 32);
    texture->Fill(Color::white());
    return Sprite::Create(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, 100, {8, 8, 8, 8});
  }();
  return sprite;
}

std::shared_ptr<Sprite> BoardSprites::BorderBlack() {
  static const auto sprite = [] {
    constexpr int kSize = 32, kRim = 3;
    auto texture = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // The 3-pixel rim lies inside the 8-pixel slice borders, so it keeps its thickness when
        // the sprite is stretched.
        const bool rim = x < kRim || y < kRim || x >= kSize - kRim || y >= kSize - kRim;
        texture->SetPixel(x, y, rim ? UI::Palette::kInk : Color::clear());
      }
    return Sprite::Create(texture, {0, 0, kSize, kSize}, {0.5f, 0.5f}, 100, {8, 8, 8, 8});
  }();
  return sprite;
}

std::shared_ptr<Sprite> BoardSprites::Square() {
  static const auto sprite = [] {
    auto texture = std::make_shared<Texture>(4, 4);
    texture->Fill(Color::white());
    return Sprite::Create(texture, 100);
  }();
  return sprite;
}

std::shared_ptr<Sprite> BoardSprites::CloseButton() {
  static const auto sprite = [] {
    constexpr int kSize = 96;
    auto texture = std::make_shared<Texture>(kSize, kSize);
    const Vector2 centre{kSize / 2.0f, kSize / 2.0f};
    // With 96 pixels the radius is 46, which leaves a 2-pixel margin, and each arm reaches 19.2
    // pixels from the centre on both axes.
    const float radius = kSize / 2.0f - 2, rim = 5, arm = kSize * 0.2f, stroke = 6;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Vector2 p{x + 0.5f, y + 0.5f};
        const float d = Vector2::Distance(p, centre);
        // Coverage fades over one pixel at the edge: 1 at distance 45.5, 0.5 at 46 and 0 at 46.5.
        const float inside = Engine::Mathf::Clamp01(radius - d + 0.5f);
        if (inside <= 0) {
          texture->SetPixel(x, y, Color::clear());
          continue;
        }
        const float cross = std::min(DistanceToSegment(p, centre - Vector2{arm, arm}, centre + Vector2{arm, arm}),
                                     DistanceToSegment(p, centre - Vector2{arm, -arm}, centre + Vector2{arm, -arm}));
        // The larger of the two values joins rim and cross without darkening their overlap twice.
        const float ink = std::max(Engine::Mathf::Clamp01(d - (radius - rim) + 0.5f),
                                   Engine::Mathf::Clamp01(stroke / 2 - cross + 0.5f));
        texture->SetPixel(x, y, Color::Lerp(Color::white(), UI::Palette::kInk, ink).WithAlpha(inside));
      }
    return Sprite::Create(texture, 100);
  }();
  return sprite;
}

}  // namespace Sticker
