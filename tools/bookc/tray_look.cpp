/*
 * Builds the tray version of a sticker on a canvas enlarged by the same margin on all sides: a
 * soft shadow at the back, a white border over it and the coloured sticker on top. The border
 * grows out of the sticker's alpha through a distance field, and the shadow is the blurred,
 * shifted border. The margin is returned with the image so that the caller can place it.
 */
#include "tray_look.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "distance_field.h"

namespace Bookc {
namespace {

constexpr float kBorderWidth = 6.0f;
constexpr float kShadowSigma = 3.0f;
constexpr int kShadowDx = 2, kShadowDy = 4;
constexpr float kShadowOpacity = 0.35f;
// Adds the border 6, the blur's reach 9, the larger shadow shift 4 and one spare pixel, 20 in all.
// The casts drop fractions, so a border of 6.5 would still count as 6.
constexpr int kMargin = static_cast<int>(kBorderWidth) + 3 * static_cast<int>(kShadowSigma) + kShadowDy + 1;

// Blurs along rows and then columns, which equals a full square kernel at far less cost: sigma 3
// gives radius 9, so 19 + 19 reads per pixel instead of 361.
Plane GaussianBlur(const Plane& in, float sigma) {
  const int radius = static_cast<int>(std::ceil(3 * sigma));
  std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += kernel[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
  // Weights that add up to 1 keep evenly filled areas at their value.
  for (float& k : kernel) k /= sum;
  Plane across(in.width, in.height), out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      float v = 0;
      for (int i = -radius; i <= radius; ++i) v += kernel[i + radius] * in.get(x + i, y);
      across.at(x, y) = v;
    }
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      float v = 0;
      for (int i = -radius; i <= radius; ++i) v += kernel[i + radius] * across.get(x, y + i);
      out.at(x, y) = v;
    }
  return out;
}

Image Flat(const Plane& alpha, uint8_t grey, float opacity) {
  Image image(alpha.width, alpha.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.px(x, y);
      p[0] = p[1] = p[2] = grey;
      p[3] = static_cast<uint8_t>(std::clamp(alpha.at(x, y) * opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return image;
}

}  // namespace

TrayLook MakeTrayLook(const Image& color) {
  const int w = color.width + 2 * kMargin, h = color.height + 2 * kMargin;
  Plane alpha(w, h);
  for (int y = 0; y < color.height; ++y)
    for (int x = 0; x < color.width; ++x) alpha.at(x + kMargin, y + kMargin) = color.alpha(x, y);

  const Plane outside = DistanceField(w, h, InsideSeeds(alpha), false);
  Plane border(w, h);
  // The border is solid up to 6 pixels from the sticker and fades out by 7, so a distance of 6.25
  // gives 0.75. Taking the larger of the two keeps it at least as opaque as the sticker above it.
  for (size_t i = 0; i < border.v.size(); ++i)
    border.v[i] = std::max(alpha.v[i], std::clamp(kBorderWidth + 1.0f - outside.v[i], 0.0f, 1.0f));

  const Plane blurred = GaussianBlur(border, kShadowSigma);
  // Reading 2 pixels to the left and 4 rows up shifts the shadow right and down.
  Plane shadow(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) shadow.at(x, y) = blurred.get(x - kShadowDx, y - kShadowDy);

  TrayLook look{Flat(shadow, 0, kShadowOpacity), kMargin};
  look.image.Over(Flat(border, 255, 1.0f), 0, 0);
  look.image.Over(color, kMargin, kMargin);
  return look;
}

}  // namespace Bookc
