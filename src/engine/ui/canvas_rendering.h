#pragma once
#include <vector>

namespace Engine {

class Canvas;
class DrawTarget;
struct CanvasItem;

// The bridge from canvases to the render pipeline: each sort root is drawn as an overlay or
// in its camera's pass, re-registered whenever its mode, camera or sorting changes.
class CanvasRendering {
 public:
  // Turns graphics into screen-space geometry and draws them, clipped by their masks.
  static void DrawItems(const Canvas& sortRoot, const std::vector<CanvasItem>& items, DrawTarget& target);
  // Brings the pipeline's registrations in line with the canvases; runs before rendering
  // every frame once any canvas has been enabled.
  static void Sync();
  static void EnsureHooked();
  static void Forget(const Canvas* canvas);
};

}  // namespace Engine
