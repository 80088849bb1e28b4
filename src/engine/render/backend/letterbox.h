#pragma once
#include "engine/render/draw_target.h"

namespace Engine {

// Where a portrait game goes on a screen of any shape, and how big its first window is.
class Letterbox {
 public:
  // The largest rectangle of the aspect `aspectW:aspectH` centred in `width` x `height`:
  // bars above and below on a tall screen, at the sides on a wide one.
  static RectInt Fit(int width, int height, int aspectW, int aspectH);

  // The first window on a display whose usable area (no panels or docks) is `usable`: its
  // inside as tall as the area allows with `frame` pixels of the window manager's title bar
  // and borders around it, at the aspect, never wider than the area; x and y are the
  // corner of the frame, which is centred in the area.
  static RectInt FirstWindow(RectInt usable, int aspectW, int aspectH, int frame);

  // A remembered window still shows on the display: at least `grip` pixels of its top edge
  // (where it is dragged) inside `usable`, and no larger than it.
  static bool StillFits(RectInt window, RectInt usable, int grip);
};

}  // namespace Engine
