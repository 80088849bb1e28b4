/*
 * Composes text in a float RGBA buffer with premultiplied colour and turns it into a packed
 * texture at the end. BlendCoverage and DrawImage clip their rectangle to the canvas and hand the
 * remaining pixels to Blend, which does no bounds check of its own. Blend also clears the blank
 * flag, so a caller can tell whether anything was drawn before converting.
 */
#include "engine/text/text_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace Engine {

TextCanvas::TextCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

// Source-over blending: r, g and b must already be multiplied by a. White at half alpha, (0.5,
// 0.5, 0.5, 0.5), over opaque black gives 0.5 grey with alpha 1.
void TextCanvas::Blend(int x, int y, float r, float g, float b, float a) {
  if (a <= 0) return;
  float* d = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  float keep = 1 - a;
  d[0] = r + d[0] * keep;
  d[1] = g + d[1] * keep;
  d[2] = b + d[2] * keep;
  d[3] = a + d[3] * keep;
  blank_ = false;
}

void TextCanvas::BlendCoverage(int x, int y, int width, int height, const uint32_t* argb, int pitch, Color color) {
  int x0 = std::max(x, 0), x1 = std::min(x + width, width_);
  int y0 = std::max(y, 0), y1 = std::min(y + height, height_);
  for (int py = y0; py < y1; ++py) {
    // Rows count from the unclipped y, so a glyph placed at y = -3 is first read at its row 3.
    const uint32_t* row = argb + static_cast<size_t>(py - y) * pitch;
    for (int px = x0; px < x1; ++px) {
      float a = static_cast<float>(row[px - x] >> 24) / 255.0f * color.a;
      Blend(px, py, color.r * a, color.g * a, color.b * a, a);
    }
  }
}

void TextCanvas::DrawImage(const Texture& image, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0 || image.width() <= 0 || image.height() <= 0) return;
  const double sx = static_cast<double>(image.width()) / width;
  const double sy = static_cast<double>(image.height()) / height;
  int x0 = std::max(x, 0), x1 = std::min(x + width, width_);
  int y0 = std::max(y, 0), y1 = std::min(y + height, height_);
  for (int py = y0; py < y1; ++py) {
    double top = (py - y) * sy, bottom = top + sy;
    for (int px = x0; px < x1; ++px) {
      double left = (px - x) * sx, right = left + sx;
      double sum[4] = {0, 0, 0, 0};
      double area = 0;
      // Partly covered source pixels count by their overlap. With 3 source pixels drawn 2 wide, sx
      // is 1.5, so target pixel 0 takes source 0 with weight 1 and source 1 with weight 0.5.
      for (int iy = static_cast<int>(top); iy < std::min(static_cast<int>(std::ceil(bottom)), image.height()); ++iy) {
        double wy = std::min<double>(iy + 1, bottom) - std::max<double>(iy, top);
        for (int ix = static_cast<int>(left); ix < std::min(static_cast<int>(std::ceil(right)), image.width()); ++ix) {
          double w = wy * (std::min<double>(ix + 1, right) - std::max<double>(ix, left));
          Color c = image.GetPixel(ix, iy);
          sum[0] += c.r * c.a * w;
          sum[1] += c.g * c.a * w;
          sum[2] += c.b * c.a * w;
          sum[3] += c.a * w;
          area += w;
        }
      }
      if (area <= 0) continue;
      Blend(px, py, static_cast<float>(sum[0] / area), static_cast<float>(sum[1] / area),
            static_cast<float>(sum[2] / area), static_cast<float>(sum[3] / area));
    }
  }
}

std::shared_ptr<Texture> TextCanvas::ToTexture() const {
  std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_, 0);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const float* s = &rgba_[i * 4];
    if (s[3] <= 0) continue;
    // Packing takes straight colour, so alpha is divided out again; the check above keeps zero
    // alpha out of the division.
    pixels[i] = Texture::Pack({s[0] / s[3], s[1] / s[3], s[2] / s[3], s[3]});
  }
  return std::make_shared<Texture>(width_, height_, std::move(pixels));
}

}  // namespace Engine
