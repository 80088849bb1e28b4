#pragma once
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "geometry.h"

namespace Bookc {

// Builders for the item template format described in FORMAT.md. Numbers are rounded so
// outputs stay short and identical from run to run.
namespace TemplateJson {

Engine::Json Number(double value, double step = 1e-4);
Engine::Json Vector(std::initializer_list<double> values);

// A game object. `components` and `children` are arrays.
Engine::Json Node(const std::string& name, Point position, Engine::Json components,
                  Engine::Json children = Engine::Json::Array(), bool active = true);

Engine::Json SpriteRef(const std::string& texture, Point pivot, double pixelsPerUnit);
Engine::Json SpriteRenderer(Engine::Json sprite, int sortingOrder);
Engine::Json PolygonCollider(const std::vector<Polygon>& paths, bool isTrigger);
Engine::Json Component(const std::string& type);

}  // namespace TemplateJson
}  // namespace Bookc
