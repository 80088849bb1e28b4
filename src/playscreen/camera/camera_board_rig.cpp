/*
 * Forwards the board's camera calls to the current CameraController. The controller is looked up
 * again on every call, so none is held here and one that comes or goes between calls is handled.
 * Without a controller, commands do nothing and queries answer with a null camera, not dragging
 * and a scale of 1. The touch layer comes from CameraTriggerUI and needs no controller.
 */
#include "playscreen/camera/camera_board_rig.h"

#include <utility>

#include "playscreen/camera/camera_controller.h"
#include "playscreen/camera/camera_trigger_ui.h"

namespace Sticker {

Engine::Camera* CameraBoardRig::GetCamera() const {
  auto* cam = CameraController::Instance();
  return cam ? cam->GetCamera() : nullptr;
}

// Nothing is queued: a call made while there is no controller is lost, and one that appears later
// does not receive it.
void CameraBoardRig::SetInitialCameraPositionAndZoom(const LevelMetadata& metadata) {
  if (auto* cam = CameraController::Instance()) cam->SetInitialCameraPositionAndZoom(metadata);
}

void CameraBoardRig::SetBoundaryCollider(Engine::PolygonCollider2D* collider) {
  if (auto* cam = CameraController::Instance()) cam->SetBoundaryCollider(collider);
}

void CameraBoardRig::LoadCameraSettings(Engine::Vector3 camPosition, float orthoSize) {
  if (auto* cam = CameraController::Instance()) cam->LoadCameraSettings(camPosition, orthoSize);
}

void CameraBoardRig::UpdateBoundaryOnFirstTime() {
  if (auto* cam = CameraController::Instance()) cam->UpdateBoundaryOnFirstTime();
}

void CameraBoardRig::SetInputEnabled(bool value) {
  if (auto* cam = CameraController::Instance()) cam->SetInputEnabled(value);
}

// The rig keeps no record of locks, so one asked for without a controller is not applied to a
// later one.
void CameraBoardRig::LockInput(const void* owner) {
  if (auto* cam = CameraController::Instance()) cam->LockInput(owner);
}

void CameraBoardRig::UnlockInput(const void* owner) {
  if (auto* cam = CameraController::Instance()) cam->UnlockInput(owner);
}

bool CameraBoardRig::IsDragging() const {
  auto* cam = CameraController::Instance();
  return cam && cam->IsDragging();
}

void CameraBoardRig::SetIsDragging(bool value) {
  if (auto* cam = CameraController::Instance()) cam->SetIsDragging(value);
}

void CameraBoardRig::KillZoomOutTween() {
  if (auto* cam = CameraController::Instance()) cam->KillZoomOutTween();
}

void CameraBoardRig::MoveCameraToTarget(Engine::Vector3 targetPosition, float moveDuration, Engine::Ease ease,
                                        std::function<void()> onComplete) {
  // Without a controller the move counts as finished: onComplete runs at once, inside this call,
  // so a sequence waiting for it still goes on. An empty onComplete is skipped there.
  if (auto* cam = CameraController::Instance())
    cam->MoveCameraToTarget(targetPosition, moveDuration, ease, std::move(onComplete));
  else if (onComplete)
    onComplete();
}

void CameraBoardRig::SetFinishedCamera(float duration) {
  if (auto* cam = CameraController::Instance()) cam->SetFinishedCamera(duration);
}

// The fallback is 1 rather than 0, so multiplying by it changes nothing.
float CameraBoardRig::GetDifferentCameraSizeToScale() const {
  auto* cam = CameraController::Instance();
  return cam ? cam->GetDifferentCameraSizeToScale() : 1;
}

int CameraBoardRig::TouchSurfaceLayer() const { return CameraTriggerUI::Layer(); }

}  // namespace Sticker
