/*
 * Turns tile positions into a scroll position and tests whether a tile is visible. ScrollTo reads
 * the top edges of the wanted, first and last tiles and lets VerticalPosition do the arithmetic,
 * so the tiles must be in shelf order and already laid out.
 */
#include "progression/menu/shelf_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Sticker {

float ShelfScroll::VerticalPosition(float tileTop, float firstTop, float lastTop) {
  const float span = lastTop - firstTop;
  // Equal tops would divide by zero below.
  if (std::fabs(span) < 1e-4f) return 1.0f;
  // With tops from 100 down to -300, a tile at 0 gives 1 - (-100 / -400) = 0.75.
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

bool ShelfScroll::IsInView(const Engine::ScrollRect& scrollRect, const Engine::RectTransform& tile) {
  const Engine::RectTransform* view = scrollRect.viewport();
  if (!view) return false;
  // A hair of slack for the rounding of world corners.
  constexpr float kSlack = 1e-3f;
  const auto v = view->GetWorldCorners();
  const auto t = tile.GetWorldCorners();
  // Corner 0 is the bottom-left and corner 2 the top-right, so these two decide for an upright
  // rectangle.
  return t[0].x >= v[0].x - kSlack && t[0].y >= v[0].y - kSlack && t[2].x <= v[2].x + kSlack &&
         t[2].y <= v[2].y + kSlack;
}

}  // namespace Sticker
