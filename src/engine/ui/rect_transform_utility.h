#pragma once
#include "engine/core/math.h"

namespace Engine {

class RectTransform;

// Screen pixels (origin top-left, y down) to and from UI rectangles, through whatever canvas
// the rectangle is on (an overlay when it is on none).
class RectTransformUtility {
 public:
  // The point in the rectangle's local space (y up, pivot at the origin) under the pixel.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen);
  // The box in screen pixels around the rectangle as it is drawn.
  static Rect GetScreenRect(const RectTransform* rect);
  static Vector2 WorldToScreenPoint(const RectTransform* onCanvasOf, Vector3 world);
};

}  // namespace Engine
