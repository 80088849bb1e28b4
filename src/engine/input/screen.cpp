/*
 * Holds the screen's size, safe area and density for the whole process. Sizes are clamped to at
 * least one pixel, so dividing by them is defined.
 */
#include "engine/input/screen.h"

#include <algorithm>

namespace Engine {

void Screen::SetSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

Rect Screen::safeArea() {
  if (!hasSafeArea_) return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  return safeArea_;
}

void Screen::SetSafeArea(Rect area) {
  safeArea_ = area;
  hasSafeArea_ = true;
}

void Screen::Reset() {
  width_ = 1080;
  height_ = 1920;
  hasSafeArea_ = false;
  safeArea_ = {};
  dpi_ = kDesktopDpi;
}

}  // namespace Engine
