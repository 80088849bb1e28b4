#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace Sticker {

class CameraController;

// The player's pan and zoom of the board camera: a one-finger pan once the finger has
// travelled past the camera's swipe threshold, a two-finger pinch, the mouse wheel. The pan
// keeps the picture point first grabbed under the finger; a pinch's spread is applied once a
// frame, whichever finger's drag reports it.
class CameraGestures {
 public:
  explicit CameraGestures(CameraController& camera) : camera_(camera) {}

  void OnClicked(Engine::Vector2 screenPosition);
  void OnDragged(Engine::Vector2 screenPosition);
  void OnReleased();
  void OnScrolled(float notches);
  // The keyboard: arrows held pan the board, + and - zoom a wheel notch a press.
  void OnKeys(float realDt);
  // Once a frame, after everything else moved: the pan follows the finger.
  void LateUpdate();

  bool IsDragging() const { return isDragging_; }
  void SetIsDragging(bool value) { isDragging_ = value; }
  bool IsZooming() const { return isZooming_; }
  void SetIsZooming(bool value) { isZooming_ = value; }

 private:
  // How far a held arrow pans in a second, in views (the height the camera shows).
  static constexpr float kKeyPanViewsPerSecond = 0.6f;
  float EffectiveDpi() const;
  // The picture point (z = 0) under a screen pixel.
  Engine::Vector3 PicturePointAt(Engine::Vector2 screenPosition) const;
  void MoveCamera();
  void Pinch();

  CameraController& camera_;
  Engine::Vector3 initialScreenPosition_;
  Engine::Vector3 initialWorldPosition_;
  bool isDragging_ = false;
  bool isZooming_ = false;
  int64_t lastPinchFrame_ = -1;
};

}  // namespace Sticker
