#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookgen/polygon.h"
#include "bookgen/xml_scanner.h"

namespace BookGen {

// The outline of an SVG shape element as sampled polygons, in the element's own
// coordinates (before any transform), for measuring drawings the generator did not draw.
class SvgShapeReader {
 public:
  // Path data with every SVG command, curves and arcs sampled; nullopt when it cannot be read.
  static std::optional<std::vector<Polygon>> Path(std::string_view d);
  // path, rect, circle, ellipse, polygon, polyline or line; nullopt for other elements or
  // unreadable geometry (`error` says which attribute).
  static std::optional<std::vector<Polygon>> Element(const XmlElement& element, std::string* error);
  static bool IsShape(std::string_view name);
};

}  // namespace BookGen
