#pragma once
#include "engine/core/math.h"

namespace Engine {

// The window's drawable size in pixels. The safe area (the part no notch or rounded corner
// covers) is in the same pixels, origin top-left, and is the whole screen unless set.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int width, int height);
  static Rect safeArea();
  static void SetSafeArea(Rect area);
  static void ClearSafeArea() { hasSafeArea_ = false; }
  // Drawable pixels per inch: a desktop's 96 points an inch times the pixels per point.
  static float dpi() { return dpi_; }
  static void SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : kDesktopDpi; }
  static constexpr float kDesktopDpi = 96;
  static void Reset();

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline bool hasSafeArea_ = false;
  static inline float dpi_ = kDesktopDpi;
  static inline Rect safeArea_;
};

}  // namespace Engine
