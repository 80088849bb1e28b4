/*
 * Paints the icon one pixel at a time by layering shapes from back to front: shadow, card, star,
 * then folded corner. Each shape is a signed distance, negative inside and positive outside, so
 * subtracting a margin from it grows the shape outward. Sizes are given in units of 1/64 of the
 * side, so the picture scales with the requested size.
 */
#include "app/window_icon.h"

#include <array>
#include <cmath>

#include "engine/render/texture.h"
#include "progression/ui/palette.h"
#include "progression/ui/shape_paint.h"

namespace App {

using Engine::Color;
using Engine::Vector2;
namespace Paint = Sticker::UI::ShapePaint;
namespace Palette = Sticker::UI::Palette;

std::shared_ptr<Engine::Texture> WindowIcon::Draw(int size) {
  const float s = static_cast<float>(size);
  const float unit = s / 64;  // the drawing is made on a 64-unit square
  std::array<Vector2, 10> star;
  for (int i = 0; i < 10; ++i) {
    // The star starts at its tip and steps 36 degrees, alternating outer and inner radius. At size
    // 64 point 0 lands at (32, 12.92), straight above the star's centre, as y grows downwards.
    const float angle = -3.14159265f / 2 + i * 3.14159265f / 5;
    const float radius = (i % 2 == 0 ? 21.0f : 9.5f) * unit;
    star[i] = {s / 2 + radius * std::cos(angle), s * 0.53f + radius * std::sin(angle)};
  }
  // The peeling corner: a fold across the card's lower right.
  const Vector2 foldA{s * 0.70f, s - 5 * unit}, foldB{s - 5 * unit, s * 0.70f};
  const std::array<Vector2, 3> flap = {foldA, foldB, Vector2{s * 0.70f, s * 0.70f}};
  const Color shadow{0.2f, 0.15f, 0.3f, 0.25f};
  auto tex = std::make_shared<Engine::Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vector2 p{x + 0.5f, y + 0.5f};
      const Vector2 min{4 * unit, 4 * unit}, max{s - 4 * unit, s - 4 * unit};
      // Past the fold the card is lifted away.
      const float cut = (p.x - foldA.x) * (foldB.y - foldA.y) - (p.y - foldA.y) * (foldB.x - foldA.x);
      float card = Paint::BoxDistance(p, min, max, 10 * unit);
      // The cut is negative beyond the fold, and dividing by the fold's length turns it into
      // pixels. At size 64, p (58, 58) gives about 8.6, so the larger value puts that pixel
      // outside the card.
      if (cut < 0) card = std::max(card, -cut / Vector2::Distance(foldA, foldB));
      Color c = Color::clear();
      // The shadow uses the whole box, so it still shows where the corner is lifted.
      c = Paint::Over(c, Paint::WithCoverage(shadow, Paint::BoxDistance(p - Vector2{0, 2 * unit}, min, max, 10 * unit)));
      c = Paint::Over(c, Paint::WithCoverage(Palette::kInk, card - 1.5f * unit));
      c = Paint::Over(c, Paint::WithCoverage(Palette::kPaper, card));
      const float starDistance = Paint::PolygonDistance(p, star);
      // Each narrower layer covers the middle of the one before, leaving rings of ink, white and
      // ink around the gold.
      c = Paint::Over(c, Paint::WithCoverage(Palette::kInk, starDistance - 5.5f * unit));
      c = Paint::Over(c, Paint::WithCoverage(Color::white(), starDistance - 4 * unit));
      c = Paint::Over(c, Paint::WithCoverage(Palette::kInk, starDistance - 1.2f * unit));
      c = Paint::Over(c, Paint::WithCoverage(Palette::kGold, starDistance));
      const float flapDistance = Paint::PolygonDistance(p, flap);
      c = Paint::Over(c, Paint::WithCoverage(Palette::kInk, flapDistance - 1.2f * unit));
      c = Paint::Over(c, Paint::WithCoverage(Color::white(), flapDistance));
      tex->SetPixel(x, y, c);
    }
  return tex;
}

}  // namespace App
