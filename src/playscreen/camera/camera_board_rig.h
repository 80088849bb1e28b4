#pragma once
#include "board/ports/camera_rig.h"

namespace Sticker {

// The board's view of the game screen's camera controller; with none in the scene the
// board uses the main camera and nothing moves it.
class CameraBoardRig final : public CameraRig {
 public:
  Engine::Camera* GetCamera() const override;
  void SetInitialCameraPositionAndZoom(const LevelMetadata& metadata) override;
  void SetBoundaryCollider(Engine::PolygonCollider2D* collider) override;
  void LoadCameraSettings(Engine::Vector3 camPosition, float orthoSize) override;
  void UpdateBoundaryOnFirstTime() override;
  void SetInputEnabled(bool value) override;
  void LockInput(const void* owner) override;
  void UnlockInput(const void* owner) override;
  bool IsDragging() const override;
  void SetIsDragging(bool value) override;
  void KillZoomOutTween() override;
  void MoveCameraToTarget(Engine::Vector3 targetPosition, float moveDuration, Engine::Ease ease,
                          std::function<void()> onComplete) override;
  void SetFinishedCamera(float duration) override;
  float GetDifferentCameraSizeToScale() const override;
  int TouchSurfaceLayer() const override;
};

}  // namespace Sticker
