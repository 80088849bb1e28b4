/*
 * Works out the overlap of two integer rectangles, counting ones that only touch along an edge as
 * not meeting.
 */
#include "engine/render/draw_target.h"

#include <algorithm>

namespace Engine {

RectInt RectInt::Intersect(const RectInt& a, const RectInt& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
