/*
 * Moves images to and from PNG bytes held in memory, using cairo's stream functions with one
 * callback that appends to a string and one that reads from a view. Encoding starts with ToCairo,
 * and decoding ends with FromCairo, which is handed an ARGB surface whatever kind of PNG came in.
 */
#include "png_codec.h"

#include <cairo.h>

#include <cstring>

#include "cairo_pixels.h"

namespace Bookc {
namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct ByteSource {
  std::string_view bytes;
  size_t offset = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<ByteSource*>(closure);
  // The subtraction cannot wrap, because the offset grows only after this check has passed. With
  // 10 bytes and an offset of 8, a request for 4 fails and leaves the offset at 8.
  if (source->bytes.size() - source->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, source->bytes.data() + source->offset, length);
  source->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string EncodePng(const Image& image) {
  CairoSurface surface = ToCairo(image);
  std::string out;
  cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &out);
  return out;
}

std::optional<Image> DecodePng(std::string_view bytes) {
  ByteSource source{bytes};
  CairoSurface surface(cairo_image_surface_create_from_png_stream(ReadBytes, &source));
  // cairo reports a failed load through the status of an error surface, not through a null
  // pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  if (cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32) {
    // Opaque PNGs load as RGB24; repaint them into ARGB so FromCairo reads real alpha.
    CairoSurface argb = NewCairoSurface(cairo_image_surface_get_width(surface.get()),
                                        cairo_image_surface_get_height(surface.get()));
    cairo_t* cr = cairo_create(argb.get());
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return FromCairo(argb.get());
  }
  return FromCairo(surface.get());
}

}  // namespace Bookc
