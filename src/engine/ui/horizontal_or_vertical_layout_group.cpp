/*
 * Lines children up one after another on the group's own axis and overlaps them on the other,
 * where each is sized and aligned by itself. CalcAlongAxis folds the children's sizes into totals
 * kept in LayoutGroup, and SetChildrenAlongAxis reads those totals back to share out the real
 * size. Both take their numbers from GetChildSizes, so for a given axis the totals must be
 * calculated before the children are placed. The child list has to be gathered by LayoutGroup
 * before either runs.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

// An uncontrolled child reports its sizeDelta as both minimum and preferred, so it cannot be
// squeezed, while a controlled one is asked through LayoutUtility.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  if (!controlSize) {
    min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // A floor rather than an addition: a child with flexible 0 gets 1, one with flexible 3 keeps 3.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float padding = axis == 0 ? this->padding.horizontal() : this->padding.vertical();
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True for a row's vertical axis and a column's horizontal one.
  bool across = isVertical != (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, min, preferred, flexible);
    if (across) {
      // Children overlap on this axis, so the largest one decides the total.
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // Each child added a spacing after itself, one more than there are gaps. Three children of 20
  // with spacing 5 and padding 10 give 10 + 75 - 5 = 80.
  if (!across && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float size = axis == 0 ? rt->rect().width : rt->rect().height;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool across = isVertical != (axis == 1);
  float padding = axis == 0 ? this->padding.horizontal() : this->padding.vertical();
  // A copy, because the gathered list serves both axes: reversing it in place would flip it back
  // on the second pass.
  std::vector<RectTransform*> children = rectChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (across) {
    float inner = size - padding;
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, control, expand, min, preferred, flexible);
      // With size 100 and padding 20, a child of minimum 10 and preferred 50 gets 50, or the whole
      // inner 80 if it is flexible.
      float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        // The child keeps its size and is aligned within its slot: a 30 wide child in a slot of 80
        // moves by 25 when centred.
        SetChildAlongAxis(child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }

  // The local `padding` is the sum of both edges, so the starting edge comes from the member.
  float pos = axis == 0 ? this->padding.left : this->padding.top;
  float flexibleMultiplier = 0;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Nothing can grow, so the block of children is aligned as a whole. Padding is taken off the
    // total because GetStartOffset adds it again.
    if (GetTotalFlexibleSize(axis) == 0) pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
    else flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // The test avoids dividing by zero when both totals agree. With totals 100 and 200 and a size of
  // 150 the factor is 0.5, so a child between 20 and 60 gets 40.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, min, preferred, flexible);
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child still takes up
    // its full share.
    pos += childSize + spacing;
  }
}

}  // namespace Engine
