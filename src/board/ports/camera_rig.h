#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace Engine {
class Camera;
class PolygonCollider2D;
}  // namespace Engine

namespace Sticker {

struct LevelMetadata;

// The board's camera as the level drives it: placement, limits, input locks and the
// moves of hints and the win.
class CameraRig {
 public:
  // Null when the rig has no camera yet.
  virtual Engine::Camera* GetCamera() const = 0;
  virtual void SetInitialCameraPositionAndZoom(const LevelMetadata& metadata) = 0;
  virtual void SetBoundaryCollider(Engine::PolygonCollider2D* collider) = 0;
  virtual void LoadCameraSettings(Engine::Vector3 camPosition, float orthoSize) = 0;
  virtual void UpdateBoundaryOnFirstTime() = 0;
  virtual void SetInputEnabled(bool value) = 0;
  // Input stays off while any owner holds it.
  virtual void LockInput(const void* owner) = 0;
  virtual void UnlockInput(const void* owner) = 0;
  virtual bool IsDragging() const = 0;
  virtual void SetIsDragging(bool value) = 0;
  virtual void KillZoomOutTween() = 0;
  virtual void MoveCameraToTarget(Engine::Vector3 targetPosition, float moveDuration, Engine::Ease ease,
                                  std::function<void()> onComplete = {}) = 0;
  // The view of the whole finished picture.
  virtual void SetFinishedCamera(float duration) = 0;
  // How much larger the view is than at the level's start: nested books keep their size on screen.
  virtual float GetDifferentCameraSizeToScale() const = 0;
  // The layer of the camera's touch surface behind the HUD, which is no widget.
  virtual int TouchSurfaceLayer() const = 0;

 protected:
  ~CameraRig() = default;
};

}  // namespace Sticker
