#pragma once
#include "engine/core/math.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Sticker {

// Conversions between screen pixels, world units and canvas points for the board camera.
class CameraUtils {
 public:
  // The screen's edges the board keeps clear, in world units: the banner's padding and the
  // safe area's insets at the top and the bottom.
  struct ScreenMargins {
    float banner = 0, topInset = 0, bottomInset = 0;
  };
  static ScreenMargins MarginsInWorld(const Engine::Camera& camera);
  // A height in pixels of the camera's target as world units at the camera's zoom.
  static float ConvertPixelToWorldUnit(const Engine::Camera& camera, float pixelSize);
  static float ConvertWorldUnitToPixel(const Engine::Camera& camera, float worldUnitSize);
  // The camera's screen point of a world position (pixels, origin top-left, y down). With a
  // canvas that is not drawn as an overlay, the point is given in the units of its root
  // canvas instead, origin at the screen's centre and y up, ready for an anchored position.
  static Engine::Vector2 ConvertToScreenPoint(const Engine::Camera& camera, Engine::Vector3 worldPosition,
                                              const Engine::Canvas* canvas = nullptr);
};

}  // namespace Sticker
