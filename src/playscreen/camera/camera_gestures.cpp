/*
 * Turns touches, wheel notches and keys into pans and zooms of the board camera. A press stores
 * its screen point, a drag past the threshold stores the picture point under the finger, and
 * LateUpdate then shifts the camera each frame to keep that point there. Zooms go through the
 * controller's UpdateZoom, while pans set the transform directly and then refresh the limits and
 * clamp. New gestures are ignored while input is locked or no level exists.
 */
#include "playscreen/camera/camera_gestures.h"

#include <cmath>

#include "board/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/render/camera.h"
#include "playscreen/camera/camera_controller.h"

namespace Sticker {

using Engine::Vector2;
using Engine::Vector3;

namespace {

bool IsDown(const Engine::Touch& t) {
  return t.phase != Engine::TouchPhase::Ended && t.phase != Engine::TouchPhase::Canceled;
}

// Touches that ended or were cancelled can still be in the list, so they are left out of the
// count.
int FingersDown() {
  int count = 0;
  for (const Engine::Touch& t : Engine::Input::touches())
    if (IsDown(t)) ++count;
  return count;
}

}  // namespace

float CameraGestures::EffectiveDpi() const {
  const float dpi = camera_.dpi;
  return std::isfinite(dpi) && dpi > 0 ? dpi : CameraController::fallbackDpi;
}

// Casts a ray through the pixel using two points at depths 0 and 1, and extends it to z = 0. With
// an origin at z = -20 and a direction of z = 1 the distance is 20. A ray parallel to the picture
// or pointing away from it falls back to the origin point.
Vector3 CameraGestures::PicturePointAt(Vector2 screenPosition) const {
  const Engine::Camera* camera = camera_.GetCamera();
  if (!camera) return {};
  const Vector3 origin = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  const Vector3 direction = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 1}) - origin;
  if (std::abs(direction.z) > 1e-6f) {
    const float distance = -origin.z / direction.z;
    if (distance >= 0) {
      const Vector3 hit = origin + direction * distance;
      return {hit.x, hit.y, 0};
    }
  }
  return origin;
}

void CameraGestures::OnClicked(Vector2 screenPosition) {
  if (!camera_.IsInputEnabled()) return;
  initialScreenPosition_ = {screenPosition.x, screenPosition.y, 0};
}

void CameraGestures::OnDragged(Vector2 screenPosition) {
  if (!camera_.IsInputEnabled() || !GameController::Instance()) return;
  const int fingers = FingersDown();
  if (fingers == 2) {
    Pinch();
    return;
  }
  if (fingers != 1 || isDragging_) return;
  const float inches = Vector2::Distance(screenPosition, initialScreenPosition_.xy()) / EffectiveDpi();
  // With the default threshold of 0.1 inch at 96 dpi, the finger must travel more than 9.6 pixels.
  if (inches <= camera_.swipeTreshold) return;
  isDragging_ = true;
  // The point is grabbed where the finger is now, not where it was pressed, so the picture does
  // not jump by the threshold distance when the pan starts.
  initialWorldPosition_ = PicturePointAt(screenPosition);
}

void CameraGestures::OnReleased() { isDragging_ = false; }

void CameraGestures::OnScrolled(float notches) {
  if (!camera_.IsInputEnabled() || !GameController::Instance() || notches == 0) return;
  const float size = camera_.OrthoSize();
  const float factor = std::pow(Engine::Input::wheelZoomFactor, notches);
  // UpdateZoom subtracts its argument, so this step makes the new size size / factor. With size 10
  // and a factor of 1.25 the step is 2 and the size becomes 8. One notch in and one out cancel,
  // unless a limit cuts in.
  if (size > 0 && factor > 0) camera_.UpdateZoom(size - size / factor);
}

void CameraGestures::OnKeys(float realDt) {
  using Engine::Key;
  using Engine::Keyboard;
  if (!camera_.IsInputEnabled() || !GameController::Instance()) return;
  for (const Engine::KeyPress& press : Keyboard::presses()) {
    if (press.ctrl || press.alt) continue;
    if (press.key == Key::Plus) OnScrolled(1);
    if (press.key == Key::Minus) OnScrolled(-1);
  }
  // Opposite arrows held together cancel out.
  const Vector2 direction{(Keyboard::IsHeld(Key::Right) ? 1.0f : 0.0f) - (Keyboard::IsHeld(Key::Left) ? 1.0f : 0.0f),
                          (Keyboard::IsHeld(Key::Up) ? 1.0f : 0.0f) - (Keyboard::IsHeld(Key::Down) ? 1.0f : 0.0f)};
  if (direction == Vector2{} || isDragging_) return;
  // Twice the orthographic size is the view's height, so the speed follows the zoom: at size 9 it
  // is 18 * 0.6 = 10.8 units a second.
  const float step = camera_.OrthoSize() * 2 * kKeyPanViewsPerSecond * realDt;
  Engine::Transform* transform = camera_.transform();
  const Vector3 at = transform->position();
  transform->SetPosition({at.x + direction.x * step, at.y + direction.y * step, at.z});
  camera_.UpdateBoundary();
  camera_.ClampPosition();
}

void CameraGestures::Pinch() {
  // Each finger's drag arrives on its own; the spread of both is applied once a frame.
  const int64_t frame = Engine::Time::frameCount();
  if (frame == lastPinchFrame_) return;
  lastPinchFrame_ = frame;
  const Engine::Touch* fingers[2] = {};
  int found = 0;
  for (const Engine::Touch& t : Engine::Input::touches())
    if (IsDown(t) && found < 2) fingers[found++] = &t;
  if (found < 2) return;
  const float now = Vector2::Distance(fingers[0]->position, fingers[1]->position);
  // Taking away each finger's last movement gives the spread one step earlier. At 96 dpi a spread
  // that grew by 48 pixels is half an inch, which makes the size shrink by 1.
  const float before = Vector2::Distance(fingers[0]->position - fingers[0]->deltaPosition,
                                         fingers[1]->position - fingers[1]->deltaPosition);
  camera_.UpdateZoom((now - before) / EffectiveDpi() * 2);
}

// The zooming flag outlasts the lifting of one finger and clears when none is down. Three or more
// fingers leave both flags as they are.
void CameraGestures::LateUpdate() {
  if (!GameController::Instance()) return;
  const int fingers = FingersDown();
  if (fingers == 1) {
    MoveCamera();
  } else if (fingers == 2) {
    isZooming_ = true;
    // A pan does not carry on once a second finger comes: the finger left after the pinch
    // would otherwise drag the picture from a point it never grabbed.
    isDragging_ = false;
  } else if (fingers == 0) {
    isZooming_ = false;
  }
}

void CameraGestures::MoveCamera() {
  if (isDragging_) {
    Engine::Transform* transform = camera_.transform();
    for (const Engine::Touch& t : Engine::Input::touches()) {
      if (!IsDown(t)) continue;
      // If x = 2 was grabbed and the finger is now over x = 5, the camera moves by -3, which
      // brings x = 2 back under the finger.
      const Vector3 shift = initialWorldPosition_ - PicturePointAt(t.position);
      const Vector3 at = transform->position();
      transform->SetPosition({at.x + shift.x, at.y + shift.y, at.z});
      break;
    }
    camera_.UpdateBoundary();
  }
  // One finger down clamps the view even when no pan has started.
  camera_.ClampPosition();
}

}  // namespace Sticker
