/*
 * Builds the JSON pieces of an item template from the inside out: a sprite reference goes into a
 * renderer, components go into a node, and nodes can be children of other nodes. Positions, pivots
 * and collider points pass through Number, which rounds away floating-point noise that would
 * otherwise show up in the output.
 */
#include "template_json.h"

#include <cmath>

namespace Bookc::TemplateJson {

using Engine::Json;

Json Number(double value, double step) {
  // Dividing a whole number by a whole power of ten gives the double nearest the decimal,
  // which the writer then prints in its shortest form.
  const double scale = std::round(1.0 / step);
  // With the default step the scale is 10000, so 1.23456 becomes 12346 / 10000 = 1.2346.
  const double rounded = std::round(value * scale) / scale;
  // A tiny negative such as -0.00003 rounds to negative zero, which equals 0 and is replaced here,
  // so no minus sign is written.
  return Json(rounded == 0 ? 0.0 : rounded);
}

Json Vector(std::initializer_list<double> values) {
  Json out = Json::Array();
  for (double v : values) out.Push(Number(v));
  return out;
}

// The node lies at depth 0, unrotated and at unit scale; the two arrays are moved into it.
Json Node(const std::string& name, Point position, Json components, Json children, bool active) {
  return Json::Object({{"name", name},
                       {"active", active},
                       {"position", Vector({position.x, position.y, 0})},
                       {"rotation", Vector({0, 0, 0, 1})},
                       {"scale", Vector({1, 1, 1})},
                       {"tag", "Untagged"},
                       {"layer", 0},
                       {"components", std::move(components)},
                       {"children", std::move(children)}});
}

Json SpriteRef(const std::string& texture, Point pivot, double pixelsPerUnit) {
  // The pivot is rounded to six decimals, finer than the four used elsewhere.
  return Json::Object({{"texture", texture},
                       {"pivot", Json::Array({Number(pivot.x, 1e-6), Number(pivot.y, 1e-6)})},
                       {"ppu", Number(pixelsPerUnit)}});
}

Json SpriteRenderer(Json sprite, int sortingOrder) {
  return Json::Object({{"type", "Engine.SpriteRenderer"},
                       {"sprite", std::move(sprite)},
                       {"color", Vector({1, 1, 1, 1})},
                       {"sortingLayer", "Default"},
                       {"sortingOrder", sortingOrder}});
}

Json PolygonCollider(const std::vector<Polygon>& paths, bool isTrigger) {
  Json out = Json::Array();
  // Points are nested as [x, y] pairs within their path, so ReadableJson puts one point on a line.
  for (const Polygon& path : paths) {
    Json points = Json::Array();
    for (const Point& p : path) points.Push(Json::Array({Number(p.x), Number(p.y)}));
    out.Push(std::move(points));
  }
  return Json::Object({{"type", "Engine.PolygonCollider2D"}, {"paths", std::move(out)}, {"isTrigger", isTrigger}});
}

Json Component(const std::string& type) { return Json::Object({{"type", type}}); }

}  // namespace Bookc::TemplateJson
