/*
 * Derives paler and smaller versions of a picture, leaving the original untouched. Scaling goes
 * through Cairo surfaces and back.
 */
#include "picture_looks.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "cairo_pixels.h"

namespace Bookc {

Image WashOut(const Image& picture, float amount) {
  Image out = picture;
  // Moves each colour towards white and leaves alpha alone: 100 with amount 0.4 becomes 162.
  for (size_t i = 0; i < out.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      out.rgba[i + c] = static_cast<uint8_t>(out.rgba[i + c] + amount * (255 - out.rgba[i + c]) + 0.5f);
  return out;
}

Image Thumbnail(const Image& picture, int longSide) {
  // Never enlarges: 1000 by 500 with a long side of 200 gives 200 by 100.
  const double scale = std::min(1.0, static_cast<double>(longSide) / std::max(picture.width, picture.height));
  const int w = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
  CairoSurface source = ToCairo(picture);
  CairoSurface target = NewCairoSurface(w, h);
  cairo_t* cr = cairo_create(target.get());
  // Uses the rounded sizes, not scale, so the picture fills the target exactly.
  cairo_scale(cr, static_cast<double>(w) / picture.width, static_cast<double>(h) / picture.height);
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // no see-through rim
  cairo_paint(cr);
  cairo_destroy(cr);
  return FromCairo(target.get());
}

}  // namespace Bookc
