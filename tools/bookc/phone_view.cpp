/*
 * Works out how much of a page a phone shows by feeding the game's own camera limits. Both
 * factories go through one constructor, where `hud` separates the level's start from the finishing
 * view. There the bars become pixels, the limits settle the camera's size and then its centre, and
 * from these come the scale and the hidden margins.
 */
#include "phone_view.h"

#include <algorithm>
#include <cmath>

#include "playscreen/camera/camera_controller.h"
#include "playscreen/camera/camera_limits.h"
#include "playscreen/hud/in_game_ui_controller.h"

namespace Bookc {
namespace {

using Sticker::CameraController;
using Sticker::CameraLimits;
using Sticker::InGameUIController;

constexpr double kPixelsPerUnit = 100;

// The part of [from, to] outside [openFrom, openTo].
double Outside(double from, double to, double openFrom, double openTo) {
  // For -5..5 seen through -3..9 this is 2: two below the opening and nothing above it.
  return std::max(0.0, openFrom - from) + std::max(0.0, to - openTo);
}

}  // namespace

PhoneView PhoneView::AtStart(double pageWidth, double pageHeight, PhoneScreen screen, StartCamera camera) {
  return PhoneView(pageWidth, pageHeight, screen, true, camera);
}

// The empty camera is centred on the origin, and its size gives way to the limits' furthest zoom.
PhoneView PhoneView::AtFinish(double pageWidth, double pageHeight, PhoneScreen screen) {
  return PhoneView(pageWidth, pageHeight, screen, false, {});
}

PhoneView::PhoneView(double pageWidth, double pageHeight, PhoneScreen screen, bool hud, StartCamera camera) {
  const auto screenWidth = static_cast<float>(screen.width), screenHeight = static_cast<float>(screen.height);
  // An empty page or screen leaves all the results at 0.
  if (screenWidth <= 0 || screenHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return;
  // The HUD's canvas follows the screen's width; the tray's panel is a share of its height.
  const float canvasScale = screenWidth / InGameUIController::ReferenceResolution.x;
  const float topPixels = hud ? InGameUIController::TopBarHeight * canvasScale : 0;
  const float bottomPixels =
      hud ? InGameUIController::BottomBarHeight * canvasScale + InGameUIController::BoardScreenShare * screenHeight : 0;

  CameraLimits::Inputs in;
  in.boundary = Engine::Bounds({}, {static_cast<float>(pageWidth / kPixelsPerUnit),
                                    static_cast<float>(pageHeight / kPixelsPerUnit), 0});
  in.paddingX = CameraController::sidePadding;
  in.aspect = screenWidth / screenHeight;
  in.zoomOutMin = CameraController::closestZoom;
  in.wholePicture = !hud;
  // The bars are fixed in pixels, but their height in world units grows with the camera's size:
  // 117 px of a 1170 px screen at size 5 is 1 unit of the 10 in view. The limits therefore have to
  // be computed again whenever the size changes.
  auto limitsAt = [&](float size) {
    in.orthoSize = size;
    in.top = topPixels * 2 * size / screenHeight;
    in.bottom = bottomPixels * 2 * size / screenHeight;
    return CameraLimits::Compute(in);
  };
  // The closest zoom wins when the furthest is smaller still, a case std::clamp does not allow.
  auto keepWithin = [](float size, float zoomOutMax) {
    return std::max(CameraController::closestZoom, std::min(size, zoomOutMax));
  };

  // As the level opens: the sidecar's size within the first limits, then, a frame later, within
  // the picture's; the finishing view zooms out to the picture's limit with no HUD.
  const auto asked = static_cast<float>(camera.orthoSize);
  float size = std::isfinite(asked) && asked > 0 ? keepWithin(asked, CameraController::firstZoomOutMax)
                                                 : CameraController::defaultOrthoSize;
  CameraLimits limits = limitsAt(size);
  size = hud ? keepWithin(size, limits.zoomOutMax) : limits.zoomOutMax;
  // The centre must be clamped by limits for the final size, not for the one first asked.
  limits = limitsAt(size);
  const Engine::Vector3 centre = limits.Clamp(
      {static_cast<float>(camera.x), static_cast<float>(camera.y), CameraController::cameraZPosition});

  orthoSize_ = size;
  const double unitsPerPixel = 2.0 * size / screenHeight;
  // At size 5 on a 1170 px screen, 1170 / (2 * 5 * 100) gives 1.17 screen pixels per picture
  // pixel.
  scale_ = 1 / (unitsPerPixel * kPixelsPerUnit);
  const double halfWidth = size * in.aspect;
  const double halfW = pageWidth / kPixelsPerUnit / 2, halfH = pageHeight / kPixelsPerUnit / 2;
  hiddenAcross_ = Outside(-halfW, halfW, centre.x - halfWidth, centre.x + halfWidth) * kPixelsPerUnit;
  // World y runs up, so the bottom bars raise the lower bound and the top bar lowers the upper
  // one.
  hiddenDown_ = Outside(-halfH, halfH, centre.y - size + bottomPixels * unitsPerPixel,
                        centre.y + size - topPixels * unitsPerPixel) *
                kPixelsPerUnit;
}

}  // namespace Bookc
