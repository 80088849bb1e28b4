/*
 * Paints small textures pixel by pixel from signed distances, negative inside a shape, which
 * Coverage turns into alpha, and wraps them in sprites. The plain shapes go through Painted, which
 * keeps their textures by size; the two stretchable ones then get their 9-slice border in Square.
 * Silhouettes and icons are painted afresh on each call, so a caller that needs one repeatedly
 * should keep the sprite. The kept textures sit in plain static maps, so calls for the plain
 * shapes must come from one thread.
 */
#include "progression/ui/tray_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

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

// Signed distance to a rounded rectangle inset by `inset` from a size x size square.
float RoundedRectDistance(Vector2 p, float size, float inset, float radius) {
  // The point is clamped to the box of corner centres, and the distance to that box less the
  // radius is the result. With size 130, inset 0 and radius 64 the box runs from 64 to 66. The
  // clamp needs lo <= hi, which the callers ensure by making the texture two pixels wider than its
  // corners and insets.
  float lo = inset + radius, hi = size - inset - radius;
  Vector2 c{std::clamp(p.x, lo, hi), std::clamp(p.y, lo, hi)};
  return Vector2::Distance(p, c) - radius;
}

Vector2 PixelCentre(int x, int y) { return {x + 0.5f, y + 0.5f}; }

std::shared_ptr<Sprite> Square(std::shared_ptr<Texture> tex, float border) {
  float n = static_cast<float>(tex->width());
  return Sprite::Create(std::move(tex), Engine::Rect(0, 0, n, n), {0.5f, 0.5f}, 100,
                        Engine::SpriteBorder{border, border, border, border});
}

enum class Shape { RoundedRect, SoftShadow, Disc };

// The plain shapes depend only on their sizes, and a menu asks for the same few once per tile,
// so each is painted once and its texture shared by every sprite cut from it. Nothing draws
// into these textures after they are painted.
template <class Paint>
const std::shared_ptr<Texture>& Painted(Shape shape, int a, int b, Paint&& paint) {
  // Each caller passes its own lambda type, so each gets its own map. The map holds a reference to
  // the texture for the rest of the run, and the returned reference stays valid because map nodes
  // do not move when others are added.
  static std::map<std::tuple<Shape, int, int>, std::shared_ptr<Texture>> painted;
  std::shared_ptr<Texture>& tex = painted[{shape, a, b}];
  if (!tex) tex = paint();
  return tex;
}

}  // namespace

std::shared_ptr<Sprite> TraySprites::RoundedRect(int radius) {
  const auto& tex = Painted(Shape::RoundedRect, radius, 0, [radius] {
    // Two corners plus two middle pixels: radius 64 gives 130, and the border of 64 set below
    // leaves those two to stretch.
    int size = radius * 2 + 2;
    auto tex = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float d = RoundedRectDistance(PixelCentre(x, y), static_cast<float>(size), 0, static_cast<float>(radius));
        tex->SetPixel(x, y, Color(1, 1, 1, Coverage(d)));
      }
    return tex;
  });
  return Square(tex, static_cast<float>(radius));
}

std::shared_ptr<Sprite> TraySprites::SoftShadow(int radius, int blur) {
  const auto& tex = Painted(Shape::SoftShadow, radius, blur, [radius, blur] {
    int size = (radius + blur) * 2 + 2;
    auto tex = std::make_shared<Texture>(size, size);
    // The fade is a Gaussian of the distance outside the core. Blur 36 gives a sigma of 16.2, so
    // alpha is about 0.61 at 16.2 pixels out and about 0.08 at 36. The floor of 1 keeps the
    // divisor off zero when blur is 0.
    float sigma = std::max(1.0f, blur * 0.45f);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float d = RoundedRectDistance(PixelCentre(x, y), static_cast<float>(size), static_cast<float>(blur),
                                      static_cast<float>(radius));
        float a = d <= 0 ? 1.0f : std::exp(-(d * d) / (2 * sigma * sigma));
        tex->SetPixel(x, y, Color(1, 1, 1, a));
      }
    return tex;
  });
  // The border takes in the blur as well as the corner, so stretching the sprite leaves the fade's
  // width unchanged.
  return Square(tex, static_cast<float>(radius + blur));
}

std::shared_ptr<Sprite> TraySprites::Disc(int diameter) {
  const auto& tex = Painted(Shape::Disc, diameter, 0, [diameter] {
    auto tex = std::make_shared<Texture>(diameter, diameter);
    float r = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y)
      for (int x = 0; x < diameter; ++x) {
        // The outline is drawn in by half a pixel to leave room for its soft edge: diameter 10
        // gives a radius of 4.5 about the centre at 5.
        float d = Vector2::Distance(PixelCentre(x, y), {r, r}) - (r - 0.5f);
        tex->SetPixel(x, y, Color(1, 1, 1, Coverage(d)));
      }
    return tex;
  });
  return Sprite::Create(tex);
}

std::shared_ptr<Sprite> TraySprites::Silhouette(const Sprite& source) {
  const std::shared_ptr<Texture>& from = source.texture();
  Engine::Rect r = source.rect();
  int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  // An empty source rect still gets a texture of one pixel, while the sprite below keeps the
  // source's own rect size.
  auto tex = std::make_shared<Texture>(std::max(w, 1), std::max(h, 1));
  if (from)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Reads are offset by the rect's corner, so a picture cut from an atlas at x 64 fills the
        // new texture from x 0. Parts of the rect that lie outside the source texture come out
        // transparent.
        int sx = x0 + x, sy = y0 + y;
        bool inside = sx >= 0 && sy >= 0 && sx < from->width() && sy < from->height();
        tex->SetPixel(x, y, Color(1, 1, 1, inside ? from->GetPixel(sx, sy).a : 0));
      }
  auto sprite = Sprite::Create(std::move(tex), Engine::Rect(0, 0, r.width, r.height), source.pivot(),
                               source.pixelsPerUnit());
  sprite->name = source.name + "_silhouette";
  return sprite;
}

std::shared_ptr<Sprite> TraySprites::StarIcon(int size) {
  auto tex = std::make_shared<Texture>(size, size);
  float c = size / 2.0f, outer = size * 0.46f, inner = outer * 0.48f;
  std::array<Vector2, 10> points;
  // Ten points 36 degrees apart, starting straight up, alternate between the outer and inner
  // radius. The shift of 0.03 of the size evens out the margins, since the lower points reach less
  // far from the centre: at size 100 the top point lies at y 7 and the lowest ones near y 90.
  for (int i = 0; i < 10; ++i) {
    float angle = (90.0f + 36.0f * i) * Engine::Mathf::Deg2Rad;
    float r = i % 2 == 0 ? outer : inner;
    // Texture rows run down, so the star's top point is at small y.
    points[i] = {c + r * std::cos(angle), c - r * std::sin(angle) + size * 0.03f};
  }
  float rim = std::max(2.0f, size * 0.07f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vector2 p = PixelCentre(x, y);
      float edge = 1e9f;
      bool inside = false;
      // One pass over the outline finds the distance to the nearest edge and, by flipping at each
      // edge crossed to one side, whether the pixel is inside. The first half of the test also
      // rules out level edges, so the division below cannot be by zero.
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        edge = std::min(edge, SegmentDistance(p, points[j], points[i]));
        if ((points[i].y > p.y) != (points[j].y > p.y) &&
            p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) + points[i].x)
          inside = !inside;
      }
      // The rim straddles the outline, rounded at the points.
      float shape = (inside ? -edge : edge) - rim * 0.5f;
      Color pixel = Palette::kInk;
      pixel.a = Coverage(shape);
      if (inside) {
        Color fill = Palette::kGold;
        // Gold starts half a rim inside the outline and lies over the ink. At size 100 the rim is
        // 7, so ink reaches 3.5 pixels to either side of the outline and gold fills what is
        // deeper.
        fill.a = Coverage(rim * 0.5f - edge);
        pixel = Over(pixel, fill);
      }
      tex->SetPixel(x, y, pixel);
    }
  return Sprite::Create(std::move(tex));
}

std::shared_ptr<Sprite> TraySprites::MagnifierIcon(int size) {
  auto tex = std::make_shared<Texture>(size, size);
  float s = static_cast<float>(size);
  Vector2 centre{s * 0.42f, s * 0.42f};
  // The handle value is half the bar's thickness, as it is taken from the distance to the bar's
  // middle line. At size 100 the bar is 18 thick and its round end reaches 97, still within the
  // texture.
  float lens = s * 0.27f, rim = std::max(2.0f, s * 0.08f), handle = s * 0.09f;
  // The diagonal step of 0.72 of the lens radius on both axes is about 1.02 radii long, so the
  // handle starts on the ring and does not cross the glass.
  Vector2 handleFrom = centre + Vector2{lens, lens} * 0.72f, handleTo{s * 0.88f, s * 0.88f};
  const Color glass = Color::FromRGBA8(0xbf, 0xe6, 0xff);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vector2 p = PixelCentre(x, y);
      float fromCentre = Vector2::Distance(p, centre);
      Color pixel = glass;
      pixel.a = Coverage(fromCentre - lens);
      Color ring = Palette::kInk;
      ring.a = Coverage(std::fabs(fromCentre - lens) - rim * 0.5f);
      pixel = Over(pixel, ring);
      Color bar = Palette::kInk;
      bar.a = Coverage(SegmentDistance(p, handleFrom, handleTo) - handle);
      tex->SetPixel(x, y, Over(pixel, bar));
    }
  return Sprite::Create(std::move(tex));
}

}  // namespace Sticker::UI
