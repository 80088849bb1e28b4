/*
 * Paints a cover picture and a rounded-box sprite on the CPU from distance functions: a shape
 * tells how far a pixel lies from its edge, and that distance becomes the pixel's coverage, which
 * smooths the outline. The cover starts as plain paper and receives shading and frame, stickers
 * and title in turn, each blended over what is there, so the order of calls is the stacking order.
 * Most sizes derive from one unit taken from the picture's width and height, so the layout scales
 * with it. Pixel y grows downwards, and the shapes defined with y up turn themselves over.
 */
#include "progression/flow/cover_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/rendered_text.h"
#include "engine/text/text_renderer.h"
#include "engine/text/text_style.h"

namespace Sticker {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

namespace {

constexpr Color kPaper{1, 0.965f, 0.9f, 1};
constexpr Color kFrame{0.91f, 0.62f, 0.42f, 1};
constexpr Color kTitle{0.93f, 0.38f, 0.32f, 1};
constexpr Color kStickerShadow{0.35f, 0.22f, 0.12f, 1};
constexpr int kCoverWidth = 360;

// Eases from 0 to 1 with flat ends: a quarter of the way gives about 0.16, halfway 0.5. The edges
// must differ, or the division is by zero.
float Smoothstep(float edge0, float edge1, float x) {
  float t = Engine::Mathf::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// Signed distance in pixels, negative inside.
using Distance = std::function<float(Vector2)>;

Distance Circle(Vector2 centre, float radius) {
  // Captured by value, since the returned function outlives these parameters.
  return [=](Vector2 p) { return (p - centre).Length() - radius; };
}

Distance RoundedBox(Rect box, float radius) {
  return [=](Vector2 p) {
    // Measures to a box shrunk by the radius, then takes the radius off, which rounds the corners.
    // At the centre of a 100 by 60 box with radius 10, q is (-40, -20) and the result -20 - 10 =
    // -30, half the height. The radius must not exceed half the shorter side.
    Vector2 half{box.width / 2 - radius, box.height / 2 - radius};
    Vector2 q{std::fabs(p.x - box.x - box.width / 2) - half.x, std::fabs(p.y - box.y - box.height / 2) - half.y};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

// A five-pointed star, point up, turned by `turn` radians.
Distance Star(Vector2 centre, float radius, float turn) {
  // The star is drawn smaller and grown back by the rounding, so its tips are blunt yet still
  // reach the radius: 50 becomes a sharp star of 46 grown by 4.
  const float c = std::cos(turn), s = std::sin(turn), rounding = radius * 0.08f;
  const float r = radius - rounding;
  return [=](Vector2 p) {
    Vector2 q = (p - centre) / r;
    q = {c * q.x - s * q.y, -(s * q.x + c * q.y)};  // turned back, y up
    // Fold the plane into one tenth of the star and measure to its edge there.
    const Vector2 k1{0.809017f, -0.587785f}, k2{-k1.x, k1.y};
    q.x = std::fabs(q.x);
    // Mirrors only points on the positive side of the fold line; the max leaves the others where
    // they are. The formula needs k1 and k2 to have length 1.
    q -= k1 * (2 * std::max(Vector2::Dot(k1, q), 0.0f));
    q -= k2 * (2 * std::max(Vector2::Dot(k2, q), 0.0f));
    q.x = std::fabs(q.x);
    q.y -= 1;
    // Runs from the tip, now the origin, to the inner corner. The 0.47 is that corner's distance
    // from the centre when the tip's is 1, so a larger value makes a fatter star.
    const Vector2 edge = Vector2{-k1.y, k1.x} * 0.47f - Vector2{0, 1};
    // The clamp keeps the nearest point on the edge itself and not on its extension past the tip
    // or the corner.
    const float h = Engine::Mathf::Clamp(Vector2::Dot(q, edge) / edge.SqrLength(), 0, 1);
    const float side = q.y * edge.x - q.x * edge.y;
    return (q - edge * h).Length() * (side < 0 ? -1.0f : 1.0f) * r - rounding;
  };
}

Distance Heart(Vector2 centre, float radius) {
  // The lobes reach 0.25 + 0.354 = 0.604 units sideways, so 1.6 brings them to about 0.97 of the
  // radius and the heart stays inside the box its sticker is painted in.
  const float size = radius * 1.6f;
  return [=](Vector2 p) {
    // The heart's shape sits on (0, 0) with its lobes about one unit up; centred on `centre`.
    Vector2 q{std::fabs(p.x - centre.x) / size, (centre.y - p.y) / size + 0.5f};
    // Beyond this diagonal the nearest outline is the round lobe, a circle about (0.25, 0.75).
    if (q.x + q.y > 1) return ((q - Vector2{0.25f, 0.75f}).Length() - 0.3535534f) * size;
    // Below the diagonal the nearest outline is either the notch at (0, 1) or the straight side x
    // = y. The max stops the side at the bottom tip.
    Vector2 toMid = q - Vector2{0.5f, 0.5f} * std::max(q.x + q.y, 0.0f);
    float d = std::sqrt(std::min((q - Vector2{0, 1}).SqrLength(), toMid.SqrLength()));
    return d * (q.x - q.y < 0 ? -1.0f : 1.0f) * size;
  };
}

// An opaque picture being painted, top row first.
class Painting {
 public:
  Painting(int width, int height, Color ground) : width_(width), height_(height), pixels_(width * height, ground) {}

  void Blend(int x, int y, Color c, float coverage) {
    // Pixels outside the picture are dropped, so shapes, shadows and stamps may hang over its
    // edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = Engine::Mathf::Clamp01(c.a * coverage);
    Color& d = pixels_[y * width_ + x];
    d = {d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1};
  }

  // Calls fn(x, y, centre of the pixel) over the pixels of a box.
  template <class Fn>
  void ForEach(Rect box, Fn fn) {
    // Rounds outwards and clips to the picture: a box from -3.2 to 6.8 visits columns 0 to 6.
    int x0 = std::max(0, static_cast<int>(std::floor(box.x))), y0 = std::max(0, static_cast<int>(std::floor(box.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(box.xMax())));
    int y1 = std::min(height_, static_cast<int>(std::ceil(box.yMax())));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) fn(x, y, Vector2{x + 0.5f, y + 0.5f});
  }

  // A sticker: the shape in its colour, lighter towards the top, inside a white border,
  // lifted off the page by a soft shadow.
  void Sticker(const Distance& shape, Rect box, Color fill, float border) {
    const Vector2 shadowOffset{border * 0.3f, border * 0.8f};
    // The painted area must hold the border, the blur and the shadow's shift, or the shadow ends
    // in a straight cut. A border of 10 gives 10 + 9 + 8.5 = 27.5 pixels on each side.
    const float blur = border * 0.9f, reach = border + blur + shadowOffset.Length();
    ForEach(
        {box.x - reach, box.y - reach, box.width + 2 * reach, box.height + 2 * reach}, [&](int x, int y, Vector2 p) {
          float d = shape(p);
          // Sampling at p minus the offset moves the shadow right and down; taking off the border
          // widens it to the sticker's outer outline.
          float shadow = 1 - Smoothstep(-blur, blur, shape(p - shadowOffset) - border);
          Blend(x, y, kStickerShadow, 0.28f * shadow);
          // White covers the whole shape plus its border, and the fill below then leaves only the
          // rim showing. The 0.5 gives half coverage exactly on the outline, a one-pixel soft
          // edge.
          Blend(x, y, Color::white(), Engine::Mathf::Clamp01(border + 0.5f - d));
          // Gives 1.08 at the top of the box, 1 in the middle and 0.92 at the bottom; the min
          // below stops bright channels at 1.
          float light = 1 + 0.16f * Engine::Mathf::Clamp((box.y + box.height / 2 - p.y) / box.height, -1, 1);
          Color c{std::min(1.0f, fill.r * light), std::min(1.0f, fill.g * light), std::min(1.0f, fill.b * light), 1};
          Blend(x, y, c, Engine::Mathf::Clamp01(0.5f - d));
        });
  }

  // Draws a picture with its top-left corner at (left, top).
  void Stamp(const Engine::Texture& picture, int left, int top, Color tint) {
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        Color c = picture.GetPixel(x, y) * tint;
        // The alpha goes in once, as coverage, with the colour's own alpha at 1; Blend multiplies
        // the two, so passing both would square it.
        if (c.a > 0) Blend(left + x, top + y, {c.r, c.g, c.b, 1}, c.a);
      }
  }

  std::shared_ptr<Engine::Texture> ToTexture() const {
    std::vector<uint32_t> rgba(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), rgba.begin(),
                   [](const Color& c) { return Engine::Texture::Pack(c); });
    return std::make_shared<Engine::Texture>(width_, height_, std::move(rgba));
  }

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

}  // namespace

std::shared_ptr<Engine::Texture> CoverArt::ForScreen(int screenWidth, int screenHeight) {
  // A 1080 by 1920 screen gives 360 * 1920 / 1080 = 640. The height stays between 180 and 1080,
  // and a width of 0 counts as 1 so the division holds.
  const int height =
      std::clamp(kCoverWidth * screenHeight / std::max(screenWidth, 1), kCoverWidth / 2, kCoverWidth * 3);
  return Paint(kCoverWidth, height);
}

std::shared_ptr<Engine::Texture> CoverArt::Paint(int width, int height) {
  Painting cover(width, height, kPaper);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // At 360 by 640 this is 352, from the height; the smaller of the two keeps the artwork from
  // outgrowing a wide, low picture.
  const float unit = std::min(w, h * 0.55f);

  const float inset = unit * 0.045f, stroke = unit * 0.012f;
  Distance frame = RoundedBox({inset, inset, w - 2 * inset, h - 2 * inset}, unit * 0.05f);
  Distance inner = RoundedBox({inset * 1.7f, inset * 1.7f, w - 3.4f * inset, h - 3.4f * inset}, unit * 0.035f);
  cover.ForEach({0, 0, w, h}, [&](int x, int y, Vector2 p) {
    // Warmer towards the middle, like a lit sheet.
    Vector2 off{(p.x / w - 0.5f) * 2, (p.y / h - 0.5f) * 2};
    // The tint is 0 at the centre, 0.05 in the middle of a side and 0.1 in the corners.
    cover.Blend(x, y, {0.75f, 0.6f, 0.45f, 1}, 0.1f * std::min(1.0f, off.SqrLength() / 2));
    // Skips the frame distances for most of the page. The inner line lies at 1.7 insets, so moving
    // it further in needs a larger limit here.
    if (std::min({p.x, p.y, w - p.x, h - p.y}) > 2 * inset + stroke) return;  // well inside the frame
    // The absolute distance turns the filled box into a line, half the stroke on either side of
    // its edge.
    cover.Blend(x, y, kFrame, Engine::Mathf::Clamp01(stroke / 2 + 0.5f - std::fabs(frame(p))));
    cover.Blend(x, y, kFrame, 0.6f * Engine::Mathf::Clamp01(stroke / 4 + 0.5f - std::fabs(inner(p))));
  });

  const float border = unit * 0.022f;
  struct Placed {
    Distance shape;
    Vector2 centre;
    float radius;
    Color colour;
  };
  auto at = [&](float fx, float fy) { return Vector2{fx * w, fy * h}; };
  // Centres are fractions of the picture but radii are in units, so shapes stay round at any
  // proportion. Centre and radius appear twice per entry and must agree, since the second pair
  // sets the painted box and the shading.
  const std::array<Placed, 6> stickers = {{
      {Star(at(0.25f, 0.53f), unit * 0.16f, -0.15f), at(0.25f, 0.53f), unit * 0.16f, {1, 0.78f, 0.2f, 1}},
      {Heart(at(0.73f, 0.57f), unit * 0.15f), at(0.73f, 0.57f), unit * 0.15f, {0.95f, 0.42f, 0.58f, 1}},
      {Circle(at(0.47f, 0.68f), unit * 0.09f), at(0.47f, 0.68f), unit * 0.09f, {0.35f, 0.65f, 0.95f, 1}},
      {Star(at(0.8f, 0.13f), unit * 0.09f, 0.2f), at(0.8f, 0.13f), unit * 0.09f, {0.45f, 0.78f, 0.42f, 1}},
      {Circle(at(0.19f, 0.12f), unit * 0.055f), at(0.19f, 0.12f), unit * 0.055f, {0.66f, 0.5f, 0.9f, 1}},
      {Heart(at(0.2f, 0.73f), unit * 0.065f), at(0.2f, 0.73f), unit * 0.065f, {1, 0.6f, 0.3f, 1}},
  }};
  for (const Placed& s : stickers)
    cover.Sticker(s.shape, {s.centre.x - s.radius, s.centre.y - s.radius, 2 * s.radius, 2 * s.radius}, s.colour,
                  border);

  Engine::TextStyle title;
  title.fontSize = unit * 0.2f;
  title.bold = true;
  title.wrap = false;
  title.lineSpacing = 0.9f;
  title.color = kTitle;
  title.outlineColor = Color::white();
  title.outlineWidth = border;
  const int boxWidth = static_cast<int>(w * 0.9f), boxHeight = static_cast<int>(unit * 0.5f);
  Engine::RenderedText text = Engine::TextRenderer::Get().Render("Sticker\nBook", title, boxWidth, boxHeight);
  // Without a texture the cover is returned untitled.
  if (text.texture) {
    // Placed by the box asked for, whose middle sits at 30% of the height: 640 high with a 176 box
    // gives a top of about 104.
    const int left = (width - boxWidth) / 2, top = static_cast<int>(h * 0.3f - boxHeight / 2.0f);
    const int drop = static_cast<int>(std::lround(border));
    // The shadow goes first so the title lies over it; a border of 7.7 shifts it 4 pixels right
    // and 8 down.
    cover.Stamp(*text.texture, left + drop / 2, top + drop,
                {kStickerShadow.r, kStickerShadow.g, kStickerShadow.b, 0.3f});
    cover.Stamp(*text.texture, left, top, Color::white());
  }
  return cover.ToTexture();
}

std::shared_ptr<Engine::Sprite> CoverArt::RoundedSprite(int radius) {
  // Leaves four pixels between the corners: radius 12 gives 28, made of 12 + 4 + 12, so the insets
  // of one radius passed to Create hold just the corners.
  const int size = 2 * radius + 4;
  std::vector<uint32_t> rgba(size * size);
  Distance box = RoundedBox({0, 0, static_cast<float>(size), static_cast<float>(size)}, static_cast<float>(radius));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      rgba[y * size + x] = Engine::Texture::Pack({1, 1, 1, Engine::Mathf::Clamp01(0.5f - box({x + 0.5f, y + 0.5f}))});
  auto texture = std::make_shared<Engine::Texture>(size, size, std::move(rgba));
  float r = static_cast<float>(radius);
  return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f}, 100,
                                {r, r, r, r});
}

}  // namespace Sticker
