/*
 * Runs the camera's animated moves as pairs of independent tweens, DOMove for the position and
 * TweenSize for the size. Focus and panel zooms share focusZoomTween_, where a new zoom replaces
 * the old one. The finishing zoom has its own handle, zoomOutTween_, because its target can change
 * on the way: while it is active, LateUpdate calls FollowZoomOutLimit to retarget it. The size
 * tweens clamp the position on each step, since the room to move depends on the size.
 */
#include <algorithm>
#include <memory>

#include "board/items/background.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/camera/math_utils.h"
#include "playscreen/hud/in_game_ui_controller.h"

namespace Sticker {

using Engine::Ease;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kFocusZoomDuration = 1;
constexpr float kPanelMoveDuration = 1;
// The finishing view looks lower on wider screens.
constexpr float kNarrowAspect = 0.45f, kWideAspect = 0.75f;
constexpr float kNarrowFinishedY = -3.12f, kFinishedYDrop = 0.6f;

// Screen height over width: the orthographic size that shows `width` world units across.
float SizeForWidth(float width) {
  // Nine units across a 1080 x 1920 screen need 9 * 1920 / 1080 / 2 = 8. A screen without width
  // gives 0.
  const float screenWidth = static_cast<float>(Engine::Screen::width());
  return screenWidth > 0 ? width * static_cast<float>(Engine::Screen::height()) / screenWidth / 2 : 0;
}

}  // namespace

// The new size is set before onStep runs, so a step that recomputes limits or clamps the position
// sees it. Callers add their own easing and completion to the returned handle. The link to
// LifeToken() matters because the callbacks capture this.
Engine::TweenHandle CameraController::TweenSize(float target, float duration, std::function<void()> onStep) {
  return Engine::Tweens::To(
             [this] { return OrthoSize(); },
             [this, onStep = std::move(onStep)](float size) {
               if (Engine::Camera* camera = GetCamera()) camera->SetOrthographicSize(size);
               if (onStep) onStep();
             },
             target, duration)
      .SetTarget(this)
      .SetLink(LifeToken());
}

void CameraController::StartFocusZoom(float target, float duration, Ease ease, bool updateBoundary) {
  // The old zoom is stopped first, and the new one starts from whatever size it had reached.
  focusZoomTween_.Kill();
  const float start = OrthoSize();
  focusZoomTween_ = TweenSize(target, duration,
                              [this, updateBoundary] {
                                // Without this call only the position is clamped, and the target
                                // size is taken as the caller gave it.
                                if (updateBoundary) UpdateBoundary();
                                ClampPosition();
                              })
                        .SetEase(ease)
                        .OnComplete([this, target, start] { zoomIncrement_ = target - start; });
}

void CameraController::KillZoomOutTween() {
  zoomOutTween_.Kill();
  zoomOutTween_ = {};
}

// --- Focus moves -----------------------------------------------------------------------

void CameraController::MoveCameraToTarget(Vector3 targetPosition, float moveDuration, Ease ease,
                                          std::function<void()> onComplete) {
  if (!InGameUIController::Instance()) return;
  const Vector3 target = GetClampedPosition({targetPosition.x, targetPosition.y, cameraZPosition});
  // Each move holds input off under a key of its own, so moves that overlap, and other
  // owners, never free each other's hold.
  auto key = std::make_shared<char>();
  // The callbacks hold copies of the shared pointer, so the key's address cannot be reused by
  // another move while this one may still release it.
  LockInput(key.get());
  Engine::DOMove(transform(), target, moveDuration)
      .SetEase(ease)
      .OnKill([this, key] { UnlockInput(key.get()); })
      .OnComplete([this, key, onComplete = std::move(onComplete)] {
        // Released before onComplete, so the callback finds this move's hold already gone. A
        // further release from OnKill does nothing.
        UnlockInput(key.get());
        if (onComplete) onComplete();
      });
}

void CameraController::SetZoomBasedOnStickerSize(Vector2 stickerSize) {
  const float w = stickerSize.x, h = stickerSize.y;
  // The larger side picks the factor, but the factor multiplies the width. With the default
  // settings a 4 x 4 sticker gets 2.5, so the view is 10 units across, which is size 8.89 on a
  // 1080 x 1920 screen before clamping.
  const float factor = MathUtils::Map(std::max(w, h), minStickerSizeToZoom, maxStickerSizeToZoom, maxZoomBasedOnSize,
                                      minZoomBasedOnSize);
  StartFocusZoom(ClampSize(SizeForWidth(w * factor)), kFocusZoomDuration, Ease::Linear, true);
}

void CameraController::ZoomOut() { StartFocusZoom(zoomOutMax_, kFocusZoomDuration, Ease::OutExpo, true); }

// --- Finishing view ----------------------------------------------------------------------

float CameraController::FinishedCameraTargetY(float screenAspect) {
  // Aspects outside the range take the value of the nearer end. For 1080 x 1920 the aspect is
  // 0.5625, t is 0.375 and the height is -3.12 - 0.6 * 0.375 = -3.345.
  const float clamped = std::clamp(screenAspect, kNarrowAspect, kWideAspect);
  const float t = (clamped - kNarrowAspect) / (kWideAspect - kNarrowAspect);
  return kNarrowFinishedY - kFinishedYDrop * t;
}

void CameraController::TryMoveCameraToCenter(float duration) {
  const float height = static_cast<float>(Engine::Screen::height());
  // A screen without height counts as the narrowest, because aspect 0 is clamped upwards.
  const float aspect = height > 0 ? static_cast<float>(Engine::Screen::width()) / height : 0;
  Engine::DOMove(transform(), {0, FinishedCameraTargetY(aspect), cameraZPosition}, duration).SetEase(Ease::OutExpo);
}

void CameraController::SetFinishedCamera(float duration) {
  if (InGameUIController* hud = InGameUIController::Instance()) hud->HideInGameUIAnimation(hideInGameUIDuration);
  TryMoveCameraToCenter(duration);

  Engine::Camera* camera = GetCamera();
  const Engine::PolygonCollider2D* boundary = boundary_.get();
  finishedCameraEasing_ = 0;
  if (camera && boundary) {
    const ScreenMargins m = MarginsInWorld(*camera);
    // Compared with the view's full height, twice the size. With bars of 2.5 and a picture of 20,
    // 22.5 is needed: size 12 shows 24 and eases, while size 10 shows 20 and jumps to 1.
    const float needed = m.banner + m.topInset + m.bottomInset + boundary->bounds().size().y;
    // The bars' share shrinks with the HUD's slide when the picture fits the screen without
    // them; otherwise it is given up at once.
    if (needed <= 2 * camera->orthographicSize()) {
      // OutBack overshoots, so the value goes a little past 1 before it settles.
      Engine::Tweens::To([this] { return finishedCameraEasing_; }, [this](float t) { finishedCameraEasing_ = t; }, 1.0f,
                         duration)
          .SetEase(Ease::OutBack)
          .SetTarget(this)
          .SetLink(LifeToken());
    } else {
      finishedCameraEasing_ = 1;
    }
  }
  // The limit must be current before the tween takes it as its target. Remembering it in
  // lastZoomOutMax_ keeps FollowZoomOutLimit from retargeting until it really changes.
  UpdateBoundary();
  lastZoomOutMax_ = zoomOutMax_;
  KillZoomOutTween();
  zoomOutTween_ = TweenSize(zoomOutMax_, duration, [this] { ClampPosition(); })
                      .SetEase(Ease::OutExpo)
                      .OnComplete([this] {
                        ClampPosition();
                        // An empty handle ends the following in LateUpdate.
                        zoomOutTween_ = {};
                      });
}

void CameraController::FollowZoomOutLimit() {
  UpdateBoundary();
  if (zoomOutMax_ == lastZoomOutMax_) return;
  lastZoomOutMax_ = zoomOutMax_;
  zoomOutTween_.ChangeEndValue(zoomOutMax_, true);
}

// --- Background panels -------------------------------------------------------------------

void CameraController::MoveCameraBasedOnBackground(Background& background) {
  // The target is clamped once, with the limits at the start of the move. Unlike
  // MoveCameraToTarget, this takes no input lock.
  const Vector3 at = background.transform()->position();
  Engine::DOMove(transform(), GetClampedPosition({at.x, at.y, cameraZPosition}), kPanelMoveDuration)
      .SetEase(Ease::OutExpo);
}

void CameraController::SetFinishedCameraBasedOnBackground(Background& background) {
  MoveCameraBasedOnBackground(background);
  Engine::SpriteRenderer* renderer = background.Renderer();
  // A panel without a renderer or sprite counts as size zero, which leaves the zoom target to
  // ClampSize.
  const Vector3 size = renderer && renderer->sprite() ? renderer->sprite()->bounds().size() : Vector3{};
  SetZoomOutBasedOnSpriteSize({size.x, size.y});
}

void CameraController::SetCustomFinishedCameraBasedOnBackground(Background& background, float targetOrthoSize,
                                                                float duration) {
  const Vector3 at = background.transform()->position();
  // The target itself is not clamped here, but the zoom started below clamps the position on each
  // of its steps.
  Engine::DOMove(transform(), {at.x, at.y, cameraZPosition}, duration).SetEase(Ease::OutExpo);
  SetCustomZoomOut(targetOrthoSize, duration);
}

void CameraController::SetZoomOutBasedOnSpriteSize(Vector2 spriteSize) {
  // The larger side is fitted to the screen's width. A 6 x 10 sprite on a 1080 x 1920 screen needs
  // size 8.89, a view 10 units wide and about 17.8 high, so a tall sprite fits whole on a portrait
  // screen.
  const float target = ClampSize(SizeForWidth(std::max(spriteSize.x, spriteSize.y)));
  // Switching input off also ends a pan in progress, which would otherwise pull against the
  // animation.
  SetInputEnabled(false);
  StartFocusZoom(target, kFocusZoomDuration, Ease::Linear, true);
}

void CameraController::SetCustomZoomOut(float targetOrthoSize, float duration) {
  SetInputEnabled(false);
  StartFocusZoom(targetOrthoSize, duration, Ease::Linear, false);
}

}  // namespace Sticker
