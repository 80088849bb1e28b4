#pragma once
#include <memory>

#include "image.h"

struct _cairo_surface;

namespace Bookc {

struct CairoSurfaceDeleter {
  void operator()(_cairo_surface* surface) const;
};
using CairoSurface = std::unique_ptr<_cairo_surface, CairoSurfaceDeleter>;

// Cairo keeps premultiplied native-endian ARGB; these convert to and from our straight RGBA.
CairoSurface ToCairo(const Image& image);
CairoSurface NewCairoSurface(int width, int height);
Image FromCairo(_cairo_surface* surface);

}  // namespace Bookc
