/*
 * Pixel operations on straight-alpha images: extracting alpha, finding used bounds, cropping and
 * compositing. Crop and Over clip to both images, so offsets and rectangles may reach outside.
 */
#include "image.h"

#include <algorithm>

namespace Bookc {

Plane Image::AlphaPlane() const {
  Plane plane(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) plane.at(x, y) = alpha(x, y);
  return plane;
}

PixelRect Image::OpaqueBounds() const {
  // Starts inside out, so the first visible pixel sets all four sides; with none it stays empty
  // and is returned as all zeros.
  PixelRect r{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (px(x, y)[3] == 0) continue;
      r.x0 = std::min(r.x0, x);
      r.y0 = std::min(r.y0, y);
      r.x1 = std::max(r.x1, x + 1);
      r.y1 = std::max(r.y1, y + 1);
    }
  return r.empty() ? PixelRect{} : r;
}

Image Image::Crop(PixelRect rect) const {
  Image out(rect.width(), rect.height());
  for (int y = 0; y < out.height; ++y) {
    const int sy = rect.y0 + y;
    if (sy < 0 || sy >= height) continue;
    for (int x = 0; x < out.width; ++x) {
      const int sx = rect.x0 + x;
      if (sx < 0 || sx >= width) continue;
      std::copy_n(px(sx, sy), 4, out.px(x, y));
    }
  }
  return out;
}

void Image::Over(const Image& src, int ox, int oy) {
  // A negative offset skips the source rows that fall above this image.
  for (int y = std::max(0, -oy); y < src.height && y + oy < height; ++y) {
    for (int x = std::max(0, -ox); x < src.width && x + ox < width; ++x) {
      const uint8_t* s = src.px(x, y);
      uint8_t* d = px(x + ox, y + oy);
      if (s[3] == 0) continue;
      // Copying over a clear pixel also keeps its meaningless colour out of the blend.
      if (s[3] == 255 || d[3] == 0) {
        std::copy_n(s, 4, d);
        continue;
      }
      const float sa = s[3] / 255.0f;
      const float da = d[3] / 255.0f;
      const float oa = sa + da * (1.0f - sa);
      // Source 200 at alpha 51 over opaque 100 gives 40 + 80 = 120.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * sa + d[c] * da * (1.0f - sa)) / oa + 0.5f);
      d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
    }
  }
}

}  // namespace Bookc
