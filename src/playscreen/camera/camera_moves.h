#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace Sticker {

class Background;
class CameraController;

// The board camera's animated moves that other features ask for: a focus on a target, a
// zoom to a sticker or out to the limit, the finishing view after a win and the framings of
// a comic strip's background panels. A focus zoom replaces the one running; the finishing
// view's zoom-out follows the limit as the HUD's bars give up their share of the screen.
class CameraMoves {
 public:
  // onZoomStep gets the size change of each focus zoom that ends.
  CameraMoves(CameraController& camera, std::function<void(float)> onZoomStep)
      : camera_(camera), onZoomStep_(std::move(onZoomStep)) {}

  // How far the bars' share of the screen has been given up to the finishing view (0 to 1,
  // overshooting on the way).
  float FinishedEasing() const { return finishedEasing_; }

  void MoveToTarget(Engine::Vector3 targetPosition, float moveDuration, Engine::Ease ease,
                    std::function<void()> onComplete);
  void ZoomToStickerSize(Engine::Vector2 stickerSize);
  void ZoomOut();
  void SetFinishedCamera(float duration);
  void MoveToCenter(float duration);
  static float FinishedTargetY(float screenAspect);
  void MoveToBackground(Background& background);
  void FrameBackground(Background& background);
  void FrameBackgroundAt(Background& background, float targetOrthoSize, float duration);
  void ZoomOutToSpriteSize(Engine::Vector2 spriteSize);
  void CustomZoomOut(float targetOrthoSize, float duration);
  void KillZoomOut();
  // Once a frame: a finishing zoom-out under way keeps up with the moving limit.
  void LateUpdate();
  // The camera is going away: nothing of its moves may run on.
  void Stop();

 private:
  void FollowZoomOutLimit();
  void StartFocusZoom(float target, float duration, Engine::Ease ease, bool updateBoundary);
  Engine::TweenHandle TweenSize(float target, float duration, std::function<void()> onStep);

  CameraController& camera_;
  std::function<void(float)> onZoomStep_;
  float finishedEasing_ = 0;
  float lastZoomOutMax_ = 0;
  Engine::TweenHandle zoomOutTween_;
  Engine::TweenHandle focusZoomTween_;
};

}  // namespace Sticker
