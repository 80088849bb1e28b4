#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace Engine

namespace Sticker::UI {

// A shelf grid with rows as even as the column limit allows and a short last row centred.
// Lays its children out again whenever their number changes.
class GridLayoutGroupEx : public Engine::Component {
 public:
  Engine::Weak<Engine::RectTransform> container;
  Engine::Weak<Engine::GridLayoutGroup> gridLayout;
  // Below 1 counts as 1.
  int32_t maxColumnCount = 3;
  int32_t lastChildCount = -1;
  float lastWidth = -1;

  // Columns for n tiles: the fewest rows that fit the limit, spread evenly.
  static int32_t ColumnCount(int32_t childCount, int32_t maxColumnCount);
  // How far the short last row moves right to sit centred; 0 when the rows are full.
  static float LastRowShift(int32_t childCount, int32_t columns, float cellWidth, float spacingX);

  // Lays the children out now.
  void Apply();

 protected:
  void LateUpdate() override;
};

}  // namespace Sticker::UI
