#pragma once
#include <string>
#include <vector>

#include "bookgen/path_data.h"
#include "bookgen/polygon.h"
#include "bookgen/sticker_shape.h"
#include "bookgen/style.h"

namespace BookGen {

// Writes a book drawing: one background group, then sticker groups numbered from 1 in the
// order they are begun, and measures every sticker as it goes.
class Canvas {
 public:
  Canvas(double width, double height);

  double Width() const { return width_; }
  double Height() const { return height_; }

  void BeginBackground();
  int BeginSticker();
  void End();

  void Shape(const Polygon& polygon, const Style& style);
  void Circle(Vec2 center, double radius, const Style& style);
  void Ellipse(Vec2 center, double rx, double ry, const Style& style);
  void Rect(double x, double y, double width, double height, double cornerRadius, const Style& style);
  void Path(const PathData& path, const Style& style);
  // Markup drawn elsewhere (a motif's group), measured by the outline it is known to have.
  void Markup(const std::string& markup, const std::vector<Polygon>& silhouette, const Bounds& bounds, const Bounds& ink);

  std::string Svg() const;
  const std::vector<StickerShape>& Stickers() const { return stickers_; }

 private:
  void Measure(const std::vector<Polygon>& outline, const Style& style, bool closed);
  std::string Attributes(const Style& style) const;

  double width_;
  double height_;
  std::string body_;
  std::vector<StickerShape> stickers_;
  bool inSticker_ = false;
  bool open_ = false;
};

}  // namespace BookGen
