/*
 * Converts lengths and points between pixels and world units from the camera's present zoom. The
 * orthographic size is half the visible height, so the two length conversions use twice that size
 * and undo each other. A result goes stale as soon as the zoom changes.
 */
#include "playscreen/camera/camera_utils.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "playscreen/camera/safe_area.h"

namespace Sticker {

CameraUtils::ScreenMargins CameraUtils::MarginsInWorld(const Engine::Camera& camera) {
  // Safe-area pixels have their origin at the top-left, y down.
  const Engine::Rect safe = Engine::Screen::safeArea();
  const float screenHeight = static_cast<float>(Engine::Screen::height());
  ScreenMargins m;
  m.banner = ConvertPixelToWorldUnit(camera, SafeArea::globalSafeAreaPadding.y);
  m.topInset = ConvertPixelToWorldUnit(camera, std::max(0.0f, safe.yMin()));
  // A safe area ending at 1900 on a 2000-pixel screen leaves 100 pixels; the clamp rules out a
  // negative margin.
  m.bottomInset = ConvertPixelToWorldUnit(camera, std::max(0.0f, screenHeight - safe.yMax()));
  return m;
}

float CameraUtils::ConvertPixelToWorldUnit(const Engine::Camera& camera, float pixelSize) {
  const float pixelHeight = camera.pixelRect().height;
  // With size 5 and 1000 pixels of height, 100 pixels are 5 * 100 * 2 / 1000 = 1 unit.
  return pixelHeight > 0 ? camera.orthographicSize() * pixelSize * 2 / pixelHeight : 0;
}

float CameraUtils::ConvertWorldUnitToPixel(const Engine::Camera& camera, float worldUnitSize) {
  const float size = camera.orthographicSize();
  return size > 0 ? camera.pixelRect().height * worldUnitSize / (2 * size) : 0;
}

Engine::Vector2 CameraUtils::ConvertToScreenPoint(const Engine::Camera& camera, Engine::Vector3 worldPosition,
                                                  const Engine::Canvas* canvas) {
  const Engine::Vector3 screen = camera.WorldToScreenPoint(worldPosition);
  if (!canvas || canvas->renderMode == Engine::RenderMode::ScreenSpaceOverlay) return {screen.x, screen.y};
  // A root canvas spans the screen at its scale factor, whether or not it has been laid out.
  const Engine::Rect pixels = camera.pixelRect();
  const float scale = canvas->rootCanvas()->effectiveScaleFactor();
  if (scale <= 0) return {};
  // On a 1000 x 2000 target at scale 2, screen point (750, 500) becomes (125, 250).
  return {(screen.x - pixels.width / 2) / scale, (pixels.height / 2 - screen.y) / scale};
}

}  // namespace Sticker
