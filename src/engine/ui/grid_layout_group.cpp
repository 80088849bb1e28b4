/*
 * Measures a grid from its child count and constraint, then sizes and places the children. The
 * horizontal steps must come before the vertical ones: a flexible grid derives its row count from
 * the width its rectangle already has. Sizes are written in the horizontal layout step and
 * positions in the vertical one.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {
// Rounds up, so a part-filled line still counts: 7 children in lines of 3 need (7 + 2) / 3 = 3
// lines.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int n = std::max(constraintCount, 1);
  int minColumns = 1, preferredColumns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = n;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, n);
  } else {
    // Aims for a roughly square grid: 10 children prefer 4 columns, while the minimum stays at 1.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  // A step is a cell and its gap, and the last gap is taken off below: 3 columns of 100 with
  // spacing 10 need 330 - 10 = 320, plus padding.
  float step = cellSize.x + spacing.x;
  SetLayoutInputForAxis(padding.horizontal() + step * minColumns - spacing.x,
                        padding.horizontal() + step * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int n = std::max(constraintCount, 1);
  int minRows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count, n);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = n;
  } else {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    // One gap is added because the last cell has none, and 0.001 keeps rounding from losing an
    // exact fit: 320 units hold (320 + 10) / 110 = 3 columns.
    int columns = std::max(
        1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    minRows = CeilDiv(count, columns);
  }
  float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Sizes first; positions need both axes settled, so they wait for the vertical pass.
  if (axis == 0) {
    for (RectTransform* child : children) {
      // With both anchors on one point, the size delta is the child's whole size.
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  int count = static_cast<int>(children.size());
  // Also keeps the upper bounds of the clamps below from falling under 1.
  if (count == 0) return;
  float width = rt->rect().width, height = rt->rect().height;
  int n = std::max(constraintCount, 1);
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = n;
    if (count > cellsX) cellsY = CeilDiv(count, cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = n;
    if (count > cellsY) cellsX = CeilDiv(count, cellsY);
  } else {
    auto fit = [](float space, float pad, float gap, float cell) {
      if (cell + gap <= 0) return INT_MAX;
      return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
    };
    cellsX = fit(width, padding.horizontal(), spacing.x, cellSize.x);
    cellsY = fit(height, padding.vertical(), spacing.y, cellSize.y);
  }
  // The corner's enum order encodes both flips: LowerRight is 3, giving 1 for x and 1 for y, so
  // reordering the enum would break this.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int perLine, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perLine = cellsX;
    // Trimmed to the cells in use, so alignment moves the filled block and not empty slots: 3
    // children with room for 5 columns count as 3 wide and 1 high.
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perLine));
  } else {
    perLine = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perLine));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    // With 3 per line, child 5 lands at column 2, row 1 when filling rows, and at column 1, row 2
    // when filling columns.
    int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
    // Mirrors within the used columns: of 3, column 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace Engine
