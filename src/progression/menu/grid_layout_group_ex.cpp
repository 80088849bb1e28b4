#include "progression/menu/grid_layout_group_ex.h"

#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace Sticker::UI {

int32_t GridLayoutGroupEx::ColumnCount(int32_t childCount, int32_t maxColumnCount) {
  const int32_t limit = std::max(1, maxColumnCount);
  if (childCount <= limit) return limit;
  int32_t columns = limit;
  for (int32_t rows = 2; (columns = (childCount + rows - 1) / rows) > limit; ++rows) {
  }
  return columns;
}

float GridLayoutGroupEx::LastRowShift(int32_t childCount, int32_t columns, float cellWidth, float spacingX) {
  if (columns < 1 || childCount <= columns) return 0;
  const int32_t remainder = childCount % columns;
  if (remainder == 0) return 0;
  return (cellWidth + spacingX) * static_cast<float>(columns - remainder) / 2.0f;
}

void GridLayoutGroupEx::Apply() {
  Engine::RectTransform* box = container.get();
  Engine::GridLayoutGroup* grid = gridLayout.get();
  if (!box || !grid) return;
  const int32_t n = box->childCount();
  lastChildCount = n;
  lastWidth = box->rect().width;
  grid->SetEnabled(true);
  if (auto* fitter = box->gameObject()->GetComponent<Engine::ContentSizeFitter>()) fitter->SetEnabled(true);
  const int32_t columns = ColumnCount(n, maxColumnCount);
  grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = columns;
  Engine::LayoutRebuilder::RebuildTree(box);
  const float shift = LastRowShift(n, columns, grid->cellSize.x, grid->spacing.x);
  if (shift == 0) return;
  // Freeze the grid so the shifted row keeps its place, and the box's size with it (a
  // fitter would measure the frozen grid as empty).
  const Engine::Vector2 size = box->sizeDelta();
  if (auto* fitter = box->gameObject()->GetComponent<Engine::ContentSizeFitter>()) fitter->SetEnabled(false);
  grid->SetEnabled(false);
  box->SetSizeDelta(size);
  const int32_t firstOfLastRow = columns * ((n + columns - 1) / columns - 1);
  for (int32_t i = firstOfLastRow; i < n; ++i) {
    auto* child = static_cast<Engine::RectTransform*>(box->GetChild(i));
    child->SetAnchoredPosition(child->anchoredPosition() + Engine::Vector2{shift, 0});
  }
}

void GridLayoutGroupEx::LateUpdate() {
  Engine::RectTransform* box = container.get();
  // Laid out again when a tile comes or goes, and when the box gets its real width (a page
  // built while hidden has none yet).
  if (box && (box->childCount() != lastChildCount || box->rect().width != lastWidth)) Apply();
}

}  // namespace Sticker::UI
