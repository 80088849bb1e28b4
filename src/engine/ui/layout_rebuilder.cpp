/*
 * Lays out a subtree by recursive walks that share no state of their own; results pass through the
 * components. For each axis, CalculateInputs lets a parent total up what its children have just
 * worked out, and SetLayout lets a child arrange its own children inside the rectangle it was just
 * given.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

void CalculateInputs(RectTransform* rt, int axis) {
  // Testing activeSelf is enough, since the root was checked in the hierarchy and each step down
  // checks one more level. A child without a RectTransform ends its branch.
  for (Transform* c : rt->children())
    if (auto* child = dynamic_cast<RectTransform*>(c); child && child->gameObject()->activeSelf())
      CalculateInputs(child, axis);
  for (ILayoutElement* e : LayoutUtility::LiveOn<ILayoutElement>(rt->gameObject())) {
    if (axis == 0) e->CalculateLayoutInputHorizontal();
    else e->CalculateLayoutInputVertical();
  }
}

void SetLayout(RectTransform* rt, int axis) {
  auto controllers = LayoutUtility::LiveOn<ILayoutController>(rt->gameObject());
  // A self controller may resize the rectangle that a group on the same object then divides up.
  // The stable partition keeps component order otherwise.
  std::stable_partition(controllers.begin(), controllers.end(),
                        [](ILayoutController* c) { return dynamic_cast<ILayoutSelfController*>(c) != nullptr; });
  for (ILayoutController* c : controllers) {
    if (axis == 0) c->SetLayoutHorizontal();
    else c->SetLayoutVertical();
  }
  for (Transform* c : rt->children())
    if (auto* child = dynamic_cast<RectTransform*>(c); child && child->gameObject()->activeSelf()) SetLayout(child, axis);
}

}  // namespace

void LayoutRebuilder::RebuildTree(RectTransform* root) {
  if (!root || !root->gameObject() || !root->gameObject()->activeInHierarchy()) return;
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(root, axis);
    SetLayout(root, axis);
  }
}

}  // namespace Engine
