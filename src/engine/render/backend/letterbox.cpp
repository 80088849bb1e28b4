/*
 * Integer arithmetic that places a fixed-aspect picture; FirstWindow runs Fit on the area left
 * after the frame's height.
 */
#include "engine/render/backend/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

RectInt Letterbox::Fit(int width, int height, int aspectW, int aspectH) {
  if (width <= 0 || height <= 0) return {};
  if (aspectW <= 0 || aspectH <= 0) return {0, 0, width, height};
  // Whole pixels, in 64 bits: a big screen times a big aspect term would overflow an int.
  int w = width;
  int h = static_cast<int>(static_cast<int64_t>(width) * aspectH / aspectW);
  // Full width came out too tall, so height decides: 1000x500 at 9:16 gives h 1777, then h 500 and
  // w 281.
  if (h > height) {
    h = height;
    w = static_cast<int>(static_cast<int64_t>(height) * aspectW / aspectH);
  }
  // The divisions round down and can reach 0.
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(width - w) / 2, (height - h) / 2, w, h};
}

RectInt Letterbox::FirstWindow(RectInt usable, int aspectW, int aspectH, int frame) {
  // Leaves Fit at least one row when the frame exceeds the area.
  frame = std::clamp(frame, 0, std::max(usable.height - 1, 0));
  const RectInt box = Fit(usable.width, usable.height - frame, aspectW, aspectH);
  return {usable.x + box.x, usable.y + box.y, box.width, box.height};
}

bool Letterbox::StillFits(RectInt window, RectInt usable, int grip) {
  if (window.empty() || window.width > usable.width || window.height > usable.height) return false;
  // A top edge above or below the area intersects to nothing.
  const RectInt top = RectInt::Intersect({window.x, window.y, window.width, 1}, usable);
  return top.width >= std::min(grip, window.width) && top.height == 1;
}

}  // namespace Engine
