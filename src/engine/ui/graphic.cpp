/*
 * Gives graphics their default lookups, hit area and vertex colour.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::IsRaycastHit(Vector2 localPoint) const {
  RectTransform* rt = rectTransform();
  return rt && rt->rect().Contains(localPoint);
}

// All three factors multiply: colour alpha 0.5, tint alpha 1 and group fade 0.5 give 0.25.
Color Graphic::vertexColor(float alpha) const {
  Color c = color_ * tint_;
  c.a *= alpha;
  return c;
}

}  // namespace Engine
