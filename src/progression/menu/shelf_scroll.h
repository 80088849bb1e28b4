#pragma once
#include <vector>

namespace Engine {
class ScrollRect;
class RectTransform;
}  // namespace Engine

namespace Sticker {

// Scrolls a shelf so the player's current book is in view.
class ShelfScroll {
 public:
  // The scroll view's vertical position (1 = top) for a tile whose top edge lies at tileTop,
  // between the first and the last tile's top edges (world y). A shelf of one tile or of one
  // row has nowhere to scroll: the top.
  static float VerticalPosition(float tileTop, float firstTop, float lastTop);
  // Scrolls to tiles[index]; to the top when there is no such tile.
  static void ScrollTo(Engine::ScrollRect* scrollRect, const std::vector<Engine::RectTransform*>& tiles, int index);
  // Whether the tile lies wholly inside the scroll view's visible area.
  static bool IsInView(const Engine::ScrollRect& scrollRect, const Engine::RectTransform& tile);
};

}  // namespace Sticker
