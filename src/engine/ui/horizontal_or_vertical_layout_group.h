#pragma once
#include "engine/ui/layout_group.h"

namespace Engine {

// Children in a row or a column: each gets its preferred size, grown by its share of the
// flexible space (or squeezed towards its minimum when there is too little), `spacing`
// apart. Across the row each child fills the group or keeps its own size, aligned.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  // When false the group only positions that axis and leaves the child's size alone.
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool reverseArrangement = false;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
};

}  // namespace Engine
