/*
 * Paints the compass's ring once into a texture and afterwards rewrites only the pixels that
 * change. The constructor works out each pixel's clockwise angle with its lit and dim colours, and
 * keeps those where the two differ, sorted by angle. SetLitDegrees finds the changed span by
 * binary search and writes the stored colours.
 */
#include "playscreen/powerups/compass_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "progression/ui/palette.h"
#include "progression/ui/shape_paint.h"

namespace Sticker::UI {

using Engine::Color;
using Engine::Texture;
using Engine::Vector2;

namespace {

constexpr Color kRingDim = Color::FromRGBA8(0x3a, 0x2e, 0x6a, 70);

}  // namespace

CompassRing::CompassRing(int size) : texture_(std::make_shared<Texture>(size, size)) {
  const float s = static_cast<float>(size);
  const Vector2 c{s * 0.5f, s * 0.5f};
  const float r = s * 0.44f, half = s * 0.035f;
  auto& pixels = texture_->mutablePixels();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vector2 v = Vector2{x + 0.5f, y + 0.5f} - c;
      // Signed distance to the band's edge, negative inside. At size 200 the band runs from 81 to
      // 95 pixels from the centre.
      const float band = std::fabs(v.Length() - r) - half;
      // Clockwise from the top on screen (texture rows run down).
      float angle = std::atan2(v.x, -v.y) * Engine::Mathf::Rad2Deg;
      // Straight left comes out of atan2 as -90 and becomes 270.
      if (angle < 0) angle += 360;
      const auto index = static_cast<uint32_t>(y * size + x);
      const uint32_t lit = Texture::Pack(ShapePaint::WithCoverage(Palette::kGold, band));
      const uint32_t dim = Texture::Pack(ShapePaint::WithCoverage(kRingDim, band));
      pixels[index] = angle < 360 ? lit : dim;
      if (lit != dim) byAngle_.push_back({angle, index, lit, dim});
    }
  // The binary search in SetLitDegrees depends on this order.
  std::sort(byAngle_.begin(), byAngle_.end(), [](const Pixel& a, const Pixel& b) { return a.angle < b.angle; });
  sprite_ = Engine::Sprite::Create(texture_);
}

void CompassRing::SetLitDegrees(int degrees) {
  degrees = std::clamp(degrees, 0, 360);
  if (degrees == lit_) return;
  const float lo = static_cast<float>(std::min(degrees, lit_)), hi = static_cast<float>(std::max(degrees, lit_));
  const bool lighting = degrees > lit_;
  lit_ = degrees;
  // A pixel is lit when its angle is below the lit degrees: those in [lo, hi) change.
  auto first = std::lower_bound(byAngle_.begin(), byAngle_.end(), lo,
                                [](const Pixel& p, float a) { return p.angle < a; });
  auto& pixels = texture_->mutablePixels();
  // Going from 120 to 90 dims the angles from 90 up to but not including 120; going back lights
  // the same ones.
  for (auto it = first; it != byAngle_.end() && it->angle < hi; ++it) pixels[it->index] = lighting ? it->lit : it->dim;
}

}  // namespace Sticker::UI
