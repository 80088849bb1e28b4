#pragma once
#include "engine/core/math.h"
#include "engine/ui/layout_group.h"

namespace Engine {

// Children in equal cells, filled row by row (or column by column) from a chosen corner.
// Flexible fits as many columns as the width allows; the fixed constraints set the number
// of columns or rows and let the other count follow.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  // The direction cells fill first: along a row (Horizontal) or down a column.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace Engine
