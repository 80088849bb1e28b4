/*
 * Converts between screen pixels and rectangle-local points, going through the root canvas when
 * the rectangle has one and flipping y by hand when it has none. The pixel-to-local conversion
 * underlies the hit test, and the world-to-screen one underlies the bounding box.
 */
#include "engine/ui/rect_transform_utility.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

const Canvas* MappingCanvas(const RectTransform* rect) {
  if (!rect || !rect->gameObject()) return nullptr;
  Canvas* c = rect->gameObject()->GetComponentInParent<Canvas>();
  return c ? c->rootCanvas() : nullptr;
}

}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              Vector2& local) {
  if (!rect) return false;
  // Without a canvas, world units are pixels with y up, so on a screen 1080 high pixel y 100
  // becomes world y 980.
  Vector3 world{screen.x, static_cast<float>(Screen::height()) - screen.y, 0};
  if (const Canvas* c = MappingCanvas(rect); c && !c->ScreenToWorldPoint(screen, world)) return false;
  Vector3 p = rect->InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform* onCanvasOf, Vector3 world) {
  if (const Canvas* c = MappingCanvas(onCanvasOf)) return c->WorldToScreenPoint(world);
  return {world.x, static_cast<float>(Screen::height()) - world.y};
}

Rect RectTransformUtility::GetScreenRect(const RectTransform* rect) {
  if (!rect) return {};
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  // The y flip and any rotation change which corner is extreme, so all four are folded into the
  // box.
  for (const Vector3& corner : rect->GetWorldCorners()) {
    Vector2 s = WorldToScreenPoint(rect, corner);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine
