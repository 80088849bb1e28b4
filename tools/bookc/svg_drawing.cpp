/*
 * Loads the normalized SVG text into one librsvg handle and draws single groups from it with
 * cairo. The constructor adds a stylesheet that unhides the final groups, which has to be in place
 * before they are measured or drawn. InkBounds and Render look a name up through Ref and use the
 * same viewport, so the bounds from one are picture pixels that the other can take as its
 * rectangle.
 */
#include "svg_drawing.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <vector>

#include "book_error.h"
#include "cairo_pixels.h"

namespace Bookc {
namespace {

// A stylesheet that shows the groups of these ids even where the drawing hides them.
std::string ShownStyle(const std::vector<std::string>& ids) {
  std::string selectors;
  for (const std::string& id : ids) {
    std::string quoted;
    for (char c : id) {
      // A bare quote or backslash would end or alter the quoted CSS string, so both are escaped.
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    selectors += (selectors.empty() ? "[id=\"" : ", [id=\"") + quoted + "\"]";
  }
  return selectors.empty() ? "" : selectors + " { display: inline !important; visibility: visible !important; }";
}

// Takes ownership of the error: its text is copied before it is freed. A null error is accepted.
std::string TakeMessage(GError* error) {
  std::string message = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

SvgDrawing::SvgDrawing(const SvgStructure& structure, const std::string& fileName)
    : file_(fileName), renderIds_(structure.renderIds()), width_(structure.width()), height_(structure.height()) {
  const std::string& text = structure.normalizedText();
  GError* error = nullptr;
  handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (!handle_) throw BookError(fileName + " is not a readable SVG: " + TakeMessage(error));
  const std::string style = ShownStyle(structure.FinalRenderIds());
  if (!style.empty() &&
      !rsvg_handle_set_stylesheet(handle_, reinterpret_cast<const guint8*>(style.data()), style.size(), &error)) {
    // The destructor does not run for a constructor that throws, so the handle is released here.
    g_object_unref(handle_);
    handle_ = nullptr;
    throw BookError(fileName + ": " + TakeMessage(error));
  }
  // The slack keeps rounding noise from adding a pixel: 100.0000001 gives 100, while 100.5 gives
  // 101.
  pixelWidth_ = static_cast<int>(std::ceil(width_ - 1e-6));
  pixelHeight_ = static_cast<int>(std::ceil(height_ - 1e-6));
}

std::string SvgDrawing::LibraryVersions() {
  return "librsvg " + std::to_string(rsvg_major_version) + "." + std::to_string(rsvg_minor_version) + "." +
         std::to_string(rsvg_micro_version) + " cairo " + cairo_version_string();
}

SvgDrawing::~SvgDrawing() {
  if (handle_) g_object_unref(handle_);
}

std::string SvgDrawing::Ref(const std::string& name) const {
  const auto found = renderIds_.find(name);
  return "#" + (found == renderIds_.end() ? name : found->second);
}

PixelRect SvgDrawing::InkBounds(const std::string& name) const {
  const RsvgRectangle viewport{0, 0, width_, height_};
  RsvgRectangle ink{}, logical{};
  GError* error = nullptr;
  const std::string ref = Ref(name);
  if (!rsvg_handle_get_geometry_for_layer(handle_, ref.c_str(), &viewport, &ink, &logical, &error))
    throw BookError(file_ + ": cannot measure " + name + ": " + TakeMessage(error));
  if (ink.width <= 0 || ink.height <= 0) return {};
  // Rounded outwards so that partly covered pixels count: ink from 10.2 that is 5.5 wide gives 10
  // to 16.
  return {static_cast<int>(std::floor(ink.x)), static_cast<int>(std::floor(ink.y)),
          static_cast<int>(std::ceil(ink.x + ink.width)), static_cast<int>(std::ceil(ink.y + ink.height))};
}

Image SvgDrawing::Render(const std::string& name, PixelRect rect) const {
  CairoSurface surface = NewCairoSurface(rect.width(), rect.height());
  cairo_t* cr = cairo_create(surface.get());
  // Moves the picture so that the corner of `rect` falls on the surface's pixel 0, 0.
  cairo_translate(cr, -rect.x0, -rect.y0);
  const RsvgRectangle viewport{0, 0, width_, height_};
  GError* error = nullptr;
  const std::string ref = Ref(name);
  const bool ok = rsvg_handle_render_layer(handle_, cr, ref.c_str(), &viewport, &error);
  // Released before the result is checked, so a failed draw does not leak it.
  cairo_destroy(cr);
  if (!ok) throw BookError(file_ + ": cannot draw " + name + ": " + TakeMessage(error));
  return FromCairo(surface.get());
}

}  // namespace Bookc
