/*
 * Turns a tile's place on a shelf into a scroll position, using the top edges of the first and
 * last tiles as the two ends of the range. A missing scroll view is ignored, and an index outside
 * the list scrolls to the top.
 */
#include "progression/menu/shelf_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Sticker {

// World y falls going down the shelf, so span is negative and the two signs cancel: with firstTop
// 10, lastTop 2 and tileTop 8 the result is 1 - (-2 / -8) = 0.75.
float ShelfScroll::VerticalPosition(float tileTop, float firstTop, float lastTop) {
  const float span = lastTop - firstTop;
  if (std::fabs(span) < 1e-4f) return 1.0f;
  return std::clamp(1.0f - (tileTop - firstTop) / span, 0.0f, 1.0f);
}

void ShelfScroll::ScrollTo(Engine::ScrollRect* scrollRect, const std::vector<Engine::RectTransform*>& tiles,
                           int index) {
  if (!scrollRect) return;
  if (tiles.empty() || index < 0 || index >= static_cast<int>(tiles.size())) {
    scrollRect->SetVerticalNormalizedPosition(1.0f);
    return;
  }
  // Corner 1 is the top-left one.
  auto top = [](const Engine::RectTransform* rt) { return rt->GetWorldCorners()[1].y; };
  scrollRect->SetVerticalNormalizedPosition(
      VerticalPosition(top(tiles[static_cast<size_t>(index)]), top(tiles.front()), top(tiles.back())));
}

}  // namespace Sticker
