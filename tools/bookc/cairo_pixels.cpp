/*
 * Moves pixels between straight RGBA images and Cairo surfaces, multiplying colour by alpha on the
 * way in and dividing it out on the way back. Rows are located by the surface's stride, which may
 * exceed the width.
 */
#include "cairo_pixels.h"

#include <cairo.h>

#include <cmath>
#include <algorithm>

namespace Bookc {

void CairoSurfaceDeleter::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }

CairoSurface NewCairoSurface(int width, int height) {
  return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

CairoSurface ToCairo(const Image& image) {
  CairoSurface surface = NewCairoSurface(image.width, image.height);
  // Direct pixel access must sit between this flush and the mark_dirty below, or Cairo may work
  // from stale contents.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.px(x, y);
      const uint32_t a = p[3];
      // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100.
      auto pre = [a](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
      row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

Image FromCairo(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const uint32_t v = row[x];
      const uint32_t a = v >> 24;
      uint8_t* p = image.px(x, y);
      p[3] = static_cast<uint8_t>(a);
      // Avoids dividing by zero; the colour stays at the 0 the image was created with.
      if (a == 0) continue;
      // The 100 stored for 200 at alpha 128 returns as 25564 / 128 = 199, so a round trip can lose
      // a little.
      auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
      p[0] = un((v >> 16) & 0xFF);
      p[1] = un((v >> 8) & 0xFF);
      p[2] = un(v & 0xFF);
    }
  }
  return image;
}

}  // namespace Bookc
