/*
 * Builds the SVG text of a page while recording the extent and outline of each sticker. Drawing
 * calls append markup to one shared body, then pass an outline to Measure, which adds it to the
 * newest sticker. Beginning a group closes the one before it, so groups never nest. Shapes drawn
 * in the background or outside a group are written but not measured.
 */
#include "bookgen/canvas.h"

#include <algorithm>

#include "bookgen/svg_number.h"

namespace BookGen {
namespace {

constexpr int kRoundSegments = 40;

}  // namespace

Canvas::Canvas(double width, double height) : width_(width), height_(height) {}

void Canvas::BeginBackground() {
  End();
  body_ += "  <g id=\"background\">\n";
  open_ = true;
  inSticker_ = false;
}

int Canvas::BeginSticker() {
  End();
  StickerShape s;
  // Ids are list positions plus one, so sticker N is found at Stickers()[N - 1].
  s.id = static_cast<int>(stickers_.size()) + 1;
  stickers_.push_back(s);
  body_ += "  <g id=\"sticker-" + std::to_string(s.id) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
  open_ = true;
  inSticker_ = true;
  return s.id;
}

// Does nothing when no group is open, so it may be called twice or before the first group.
void Canvas::End() {
  if (open_) body_ += "  </g>\n";
  open_ = false;
  inSticker_ = false;
}

std::string Canvas::Attributes(const Style& style) const {
  std::string a = " fill=\"" + style.fill + "\"";
  if (style.Stroked()) a += " stroke=\"" + style.stroke + "\" stroke-width=\"" + SvgNumber(style.strokeWidth) + "\"";
  if (!style.dash.empty()) a += " stroke-dasharray=\"" + style.dash + "\"";
  if (style.opacity < 1.0) a += " opacity=\"" + SvgNumber(style.opacity) + "\"";
  return a;
}

void Canvas::Measure(const std::vector<Polygon>& outline, const Style& style, bool closed) {
  if (!inSticker_) return;
  StickerShape& s = stickers_.back();
  // A stroke lies half on each side of the outline, so a width of 6 adds 3 all round. The round
  // joins and caps set on the sticker's group keep corners from reaching beyond that.
  const double half = style.Stroked() ? style.strokeWidth / 2.0 : 0.0;
  for (const Polygon& p : outline) {
    const Bounds b = BoundsOf(p);
    s.bounds.Add(b);
    s.ink.Add(b.Grown(half));
    // Only closed, filled outlines form the silhouette; an open line or an unfilled ring still
    // counts towards the bounds and the ink.
    if (closed && style.Filled() && p.size() >= 3) s.silhouette.push_back(p);
  }
}

void Canvas::Shape(const Polygon& polygon, const Style& style) {
  std::string points;
  for (Vec2 p : polygon) {
    if (!points.empty()) points += ' ';
    points += SvgNumber(p.x) + ',' + SvgNumber(p.y);
  }
  body_ += "    <polygon points=\"" + points + "\"" + Attributes(style) + "/>\n";
  Measure({polygon}, style, true);
}

void Canvas::Circle(Vec2 center, double radius, const Style& style) {
  body_ += "    <circle cx=\"" + SvgNumber(center.x) + "\" cy=\"" + SvgNumber(center.y) + "\" r=\"" + SvgNumber(radius) +
           "\"" + Attributes(style) + "/>\n";
  // The SVG gets a true circle, while the measurements use a polygon in its place.
  Measure({EllipsePolygon(center, radius, radius, kRoundSegments)}, style, true);
}

void Canvas::Ellipse(Vec2 center, double rx, double ry, const Style& style) {
  body_ += "    <ellipse cx=\"" + SvgNumber(center.x) + "\" cy=\"" + SvgNumber(center.y) + "\" rx=\"" + SvgNumber(rx) +
           "\" ry=\"" + SvgNumber(ry) + "\"" + Attributes(style) + "/>\n";
  Measure({EllipsePolygon(center, rx, ry, kRoundSegments)}, style, true);
}

void Canvas::Rect(double x, double y, double width, double height, double cornerRadius, const Style& style) {
  body_ += "    <rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" + SvgNumber(width) + "\" height=\"" +
           SvgNumber(height) + "\"";
  if (cornerRadius > 0) body_ += " rx=\"" + SvgNumber(cornerRadius) + "\"";
  body_ += Attributes(style) + "/>\n";
  // Measured with square corners, so a rounded rectangle's silhouette is slightly larger than what
  // is drawn.
  Measure({RectPolygon(x, y, width, height)}, style, true);
}

void Canvas::Path(const PathData& path, const Style& style) {
  body_ += "    <path d=\"" + path.Text() + "\"" + Attributes(style) + "/>\n";
  // The end of the text decides for the whole path: if the last subpath is left open, none of them
  // joins the silhouette.
  Measure(path.Subpaths(), style, path.Text().ends_with('Z'));
}

// The ink is taken as given, so the caller must already have included the stroke width.
void Canvas::Markup(const std::string& markup, const std::vector<Polygon>& silhouette, const Bounds& bounds,
                    const Bounds& ink) {
  body_ += "    " + markup + "\n";
  if (!inSticker_) return;
  StickerShape& s = stickers_.back();
  s.bounds.Add(bounds);
  s.ink.Add(ink);
  s.silhouette.insert(s.silhouette.end(), silhouette.begin(), silhouette.end());
}

std::string Canvas::Svg() const {
  const std::string w = SvgNumber(width_);
  const std::string h = SvgNumber(height_);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
                    "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
  svg += body_;
  // The closing tag goes into the returned text only, so the open group can still be drawn into
  // afterwards.
  if (open_) svg += "  </g>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace BookGen
