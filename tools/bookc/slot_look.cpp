/*
 * Turns a sticker's colour picture into its slot: the same silhouette in white with a grey rim,
 * and its number inside. A distance field of the silhouette shades the rim; another, of the part
 * left uncovered, tells where the number has most room. Cairo then draws the number, and its size
 * and box are returned with the picture for later checks.
 */
#include "slot_look.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "cairo_pixels.h"
#include "distance_field.h"

namespace Bookc {
namespace {

constexpr float kRimWidth = 3.0f;
constexpr uint8_t kRimGrey = 0xCC;
constexpr double kNumberGrey = 0x4A / 255.0;
constexpr double kMaxFontSize = 90;
constexpr double kSmallestFontSize = 9;
// The centre of the shape keeps the number when it is nearly as roomy as the roomiest spot.
constexpr float kCentreRoom = 0.75f;

struct Spot {
  double x = 0, y = 0;  // pixel centre
  float room = 0;       // distance to the silhouette's edge
};

// Ties go to the first spot in row order. With 20 px at the roomiest spot, the centre of the
// bounds keeps the number from 15 px of room up.
Spot PickNumberSpot(const Plane& inside, PixelRect bounds) {
  Spot best;
  for (int y = 0; y < inside.height; ++y)
    for (int x = 0; x < inside.width; ++x)
      if (inside.at(x, y) > best.room) best = {x + 0.5, y + 0.5, inside.at(x, y)};
  const int cx = (bounds.x0 + bounds.x1) / 2, cy = (bounds.y0 + bounds.y1) / 2;
  const float centreRoom = inside.get(cx, cy);
  if (centreRoom >= kCentreRoom * best.room) return {(bounds.x0 + bounds.x1) / 2.0, (bounds.y0 + bounds.y1) / 2.0, centreRoom};
  return best;
}

SlotNumber DrawNumber(cairo_t* cr, const std::string& text, const Spot& spot) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // Without hinting the extents grow in proportion to the font size, so one measurement at 100
  // serves for any size.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);

  constexpr double kProbe = 100;
  cairo_set_font_size(cr, kProbe);
  cairo_text_extents_t probe;
  cairo_text_extents(cr, text.c_str(), &probe);
  // The text's box must fit a circle of radius `room`. A probe box of 60 x 80 has a half diagonal
  // of 0.5 per unit of size, so 24 px of room, less the rim and 1 px, gives size 40.
  const double halfDiagonal = 0.5 * std::hypot(probe.width, probe.height) / kProbe;
  double size = (spot.room - kRimWidth - 1.0) / halfDiagonal;
  // A number too small to read gives up the rim and margin for more size, but grows no further
  // than the legible size; it may still end below that.
  if (size < kLegibleNumberSize) size = std::clamp(spot.room / halfDiagonal, kSmallestFontSize, kLegibleNumberSize);
  size = std::min(size, kMaxFontSize);

  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Cairo places text by its origin on the baseline; subtracting the bearings centres the ink
  // itself on the spot.
  cairo_move_to(cr, spot.x - (extents.x_bearing + extents.width / 2), spot.y - (extents.y_bearing + extents.height / 2));
  cairo_set_source_rgb(cr, kNumberGrey, kNumberGrey, kNumberGrey);
  cairo_show_text(cr, text.c_str());
  return {size, spot.x - extents.width / 2, spot.y - extents.height / 2, spot.x + extents.width / 2,
          spot.y + extents.height / 2};
}

}  // namespace

// `covered` may be null; otherwise it must have the picture's dimensions, as the two are read by
// the same index.
SlotLook MakeSlotLook(const Image& color, int number, const Plane* covered) {
  const Plane alpha = color.AlphaPlane();
  const Plane inside = DistanceField(alpha.width, alpha.height, OutsideSeeds(alpha), true);
  Plane open = alpha;
  bool anyOpen = false;
  if (covered)
    for (size_t i = 0; i < open.v.size(); ++i) {
      open.v[i] = std::min(open.v[i], 1.0f - covered->v[i]);
      anyOpen = anyOpen || open.v[i] >= 0.5f;
    }
  // A slot covered everywhere falls back to the whole silhouette, so the number still finds a
  // place.
  const Plane room = anyOpen ? DistanceField(open.width, open.height, OutsideSeeds(open), true) : inside;
  Image slot(color.width, color.height);
  for (int y = 0; y < slot.height; ++y) {
    for (int x = 0; x < slot.width; ++x) {
      uint8_t* p = slot.px(x, y);
      // The rim fades out over a pixel: a distance of 2 stays at 0xCC, 3 gives 230 and 4 is white.
      const float t = std::clamp(inside.at(x, y) - kRimWidth + 0.5f, 0.0f, 1.0f);
      const auto shade = static_cast<uint8_t>(kRimGrey + (255 - kRimGrey) * t + 0.5f);
      p[0] = p[1] = p[2] = shade;
      p[3] = color.px(x, y)[3];
    }
  }

  const PixelRect bounds = color.OpaqueBounds();
  if (bounds.empty()) return {slot, {}};
  CairoSurface surface = ToCairo(slot);
  cairo_t* cr = cairo_create(surface.get());
  // ATOP paints only where the silhouette already is, so the number never leaves it.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  const SlotNumber drawn = DrawNumber(cr, std::to_string(number), PickNumberSpot(room, bounds));
  cairo_destroy(cr);
  return {FromCairo(surface.get()), drawn};
}

}  // namespace Bookc
