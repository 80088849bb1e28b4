/*
 * Creates UI child objects from code and places their rectangles. The plain form only makes the
 * object; the other creating forms start from it and then set the anchors, followed by position
 * and size or by the two corner offsets.
 */
#include "engine/ui/rect_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

RectTransform* RectLayout::Child(const std::string& name, Transform* parent) {
  // The cast is unchecked: it relies on the object having been created with a RectTransform as its
  // transform.
  return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

RectTransform* RectLayout::Child(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 position, Vector2 size) {
  RectTransform* rect = Child(name, parent);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

RectTransform* RectLayout::Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                                    Vector2 size) {
  // With both anchors equal their span is zero, so a `size` of 200 x 50 stays 200 x 50 whatever
  // the parent measures.
  return Child(name, parent, anchor, anchor, position, size);
}

void RectLayout::Stretch(RectTransform* rect, Vector2 offsetMin, Vector2 offsetMax) {
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
}

RectTransform* RectLayout::Stretched(const std::string& name, Transform* parent, Vector2 offsetMin, Vector2 offsetMax) {
  RectTransform* rect = Child(name, parent);
  Stretch(rect, offsetMin, offsetMax);
  return rect;
}

}  // namespace Engine
