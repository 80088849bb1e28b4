/*
 * Runs the camera's animated moves: focus on a target, zoom to a sticker, the finishing view and
 * the framing of background panels. Position moves are tweens on the transform, while size changes
 * go through TweenSize, whose step callback keeps the centre clamped as the size changes. Focus
 * zooms share one handle, so a new one replaces the last. The finishing zoom has its own handle,
 * and while it is active LateUpdate keeps its end value equal to the controller's changing
 * zoom-out limit.
 */
#include "playscreen/camera/camera_moves.h"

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
#include "playscreen/camera/camera_utils.h"
#include "playscreen/camera/math_utils.h"
#include "playscreen/hud/in_game_ui_controller.h"

namespace Sticker {

using Engine::Ease;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kZ = CameraController::cameraZPosition;
constexpr float kFocusZoomDuration = 1;
constexpr float kPanelMoveDuration = 1;
// The finishing view looks lower on wider screens.
constexpr float kNarrowAspect = 0.45f, kWideAspect = 0.75f;
constexpr float kNarrowFinishedY = -3.12f, kFinishedYDrop = 0.6f;

// Screen height over width: the orthographic size that shows `width` world units across.
float SizeForWidth(float width) {
  // The orthographic size is half the view's height. Nine units across a 1080 by 1920 screen need
  // 9 * 1920 / 1080 / 2 = 8. A screen width of 0 gives 0.
  const float screenWidth = static_cast<float>(Engine::Screen::width());
  return screenWidth > 0 ? width * static_cast<float>(Engine::Screen::height()) / screenWidth / 2 : 0;
}

}  // namespace

// The size is written before onStep runs, so a clamp made there sees the new size. The tween is
// linked to the camera's life token because its callbacks use this object, which the camera owns.
Engine::TweenHandle CameraMoves::TweenSize(float target, float duration, std::function<void()> onStep) {
  return Engine::Tweens::To(
             [this] { return camera_.OrthoSize(); },
             [this, onStep = std::move(onStep)](float size) {
               if (Engine::Camera* camera = camera_.GetCamera()) camera->SetOrthographicSize(size);
               if (onStep) onStep();
             },
             target, duration)
      .SetTarget(&camera_)
      .SetLink(camera_.LifeToken());
}

void CameraMoves::StartFocusZoom(float target, float duration, Ease ease, bool updateBoundary) {
  // Two focus zooms running together would both write the camera's size every frame.
  focusZoomTween_.Kill();
  const float start = camera_.OrthoSize();
  focusZoomTween_ = TweenSize(target, duration,
                              [this, updateBoundary] {
                                // UpdateBoundary also pulls the size back within the zoom limits.
                                // A zoom meant to reach a size outside them must therefore pass
                                // false, and its centre is then clamped to the limits as last
                                // computed.
                                if (updateBoundary) camera_.UpdateBoundary();
                                camera_.ClampPosition();
                              })
                        .SetEase(ease)
                        .OnComplete([this, target, start] { onZoomStep_(target - start); });
}

void CameraMoves::KillZoomOut() {
  zoomOutTween_.Kill();
  // An emptied handle also stops LateUpdate from following the zoom-out limit.
  zoomOutTween_ = {};
}

void CameraMoves::Stop() {
  KillZoomOut();
  focusZoomTween_.Kill();
}

void CameraMoves::LateUpdate() {
  if (zoomOutTween_.IsActive()) FollowZoomOutLimit();
}

// --- Focus moves -----------------------------------------------------------------------

void CameraMoves::MoveToTarget(Vector3 targetPosition, float moveDuration, Ease ease,
                               std::function<void()> onComplete) {
  if (!InGameUIController::Instance()) return;
  // The target is clamped once, with the limits as they stand when the move starts.
  const Vector3 target = camera_.GetClampedPosition({targetPosition.x, targetPosition.y, kZ});
  // Each move holds input off under a key of its own, so moves that overlap, and other
  // owners, never free each other's hold.
  auto key = std::make_shared<char>();
  camera_.LockInput(key.get());
  Engine::DOMove(camera_.transform(), target, moveDuration)
      .SetEase(ease)
      .OnKill([this, key] { camera_.UnlockInput(key.get()); })
      .OnComplete([this, key, onComplete = std::move(onComplete)] {
        // The hold goes before the caller's callback runs, so the callback may start another move
        // or lock input itself.
        camera_.UnlockInput(key.get());
        if (onComplete) onComplete();
      });
}

void CameraMoves::ZoomToStickerSize(Vector2 stickerSize) {
  const float w = stickerSize.x, h = stickerSize.y;
  // The longer side picks the factor, which falls as the sticker grows, but the factor is applied
  // to the width. With the default settings a 4 by 4 sticker gets 2.5, a view 10 units wide; a 10
  // by 10 one gets 1.2, a view 12 units wide.
  const float factor = MathUtils::Map(std::max(w, h), camera_.minStickerSizeToZoom, camera_.maxStickerSizeToZoom,
                                      camera_.maxZoomBasedOnSize, camera_.minZoomBasedOnSize);
  StartFocusZoom(camera_.ClampSize(SizeForWidth(w * factor)), kFocusZoomDuration, Ease::Linear, true);
}

void CameraMoves::ZoomOut() { StartFocusZoom(camera_.ZoomOutMax(), kFocusZoomDuration, Ease::OutExpo, true); }

// --- Finishing view ----------------------------------------------------------------------

float CameraMoves::FinishedTargetY(float screenAspect) {
  // An aspect of 0.6 lies halfway between the two ends, so t is 0.5 and the height is -3.12 - 0.3
  // = -3.42. Aspects outside the range use the nearer end.
  const float clamped = std::clamp(screenAspect, kNarrowAspect, kWideAspect);
  const float t = (clamped - kNarrowAspect) / (kWideAspect - kNarrowAspect);
  return kNarrowFinishedY - kFinishedYDrop * t;
}

void CameraMoves::MoveToCenter(float duration) {
  const float height = static_cast<float>(Engine::Screen::height());
  // A screen height of 0 gives aspect 0, which FinishedTargetY treats as the narrowest screen.
  const float aspect = height > 0 ? static_cast<float>(Engine::Screen::width()) / height : 0;
  Engine::DOMove(camera_.transform(), {0, FinishedTargetY(aspect), kZ}, duration).SetEase(Ease::OutExpo);
}

void CameraMoves::SetFinishedCamera(float duration) {
  if (InGameUIController* hud = InGameUIController::Instance())
    hud->HideInGameUIAnimation(CameraController::hideInGameUIDuration);
  MoveToCenter(duration);

  Engine::Camera* camera = camera_.GetCamera();
  const Engine::PolygonCollider2D* boundary = camera_.Boundary();
  // Zero means the bars still count in full. It is set before UpdateBoundary below, which reads it
  // for the limits.
  finishedEasing_ = 0;
  if (camera && boundary) {
    const CameraUtils::ScreenMargins m = CameraUtils::MarginsInWorld(*camera);
    // At size 9 the view is 18 high: a needed height of 16 lets the bars' share fade out, while 20
    // drops it at once.
    const float needed = m.banner + m.topInset + m.bottomInset + boundary->bounds().size().y;
    // The bars' share shrinks with the HUD's slide when the picture fits the screen without
    // them; otherwise it is given up at once.
    if (needed <= 2 * camera->orthographicSize()) {
      Engine::Tweens::To([this] { return finishedEasing_; }, [this](float t) { finishedEasing_ = t; }, 1.0f, duration)
          .SetEase(Ease::OutBack)
          .SetTarget(&camera_)
          .SetLink(camera_.LifeToken());
    } else {
      finishedEasing_ = 1;
    }
  }
  camera_.UpdateBoundary();
  // Remembers the limit the zoom starts with, so that FollowZoomOutLimit can tell when it has
  // changed.
  lastZoomOutMax_ = camera_.ZoomOutMax();
  KillZoomOut();
  // The step clamps without refreshing the limits, because LateUpdate does that each frame while
  // this tween is active.
  zoomOutTween_ = TweenSize(camera_.ZoomOutMax(), duration, [this] { camera_.ClampPosition(); })
                      .SetEase(Ease::OutExpo)
                      .OnComplete([this] {
                        camera_.ClampPosition();
                        zoomOutTween_ = {};
                      });
}

void CameraMoves::FollowZoomOutLimit() {
  camera_.UpdateBoundary();
  const float limit = camera_.ZoomOutMax();
  // The tween is given a new end value when the limit has moved, and is otherwise left to run
  // undisturbed.
  if (limit == lastZoomOutMax_) return;
  lastZoomOutMax_ = limit;
  zoomOutTween_.ChangeEndValue(limit, true);
}

// --- Background panels -------------------------------------------------------------------

void CameraMoves::MoveToBackground(Background& background) {
  const Vector3 at = background.transform()->position();
  // The panel's centre is clamped with the limits at the current size, before any zoom that
  // follows.
  Engine::DOMove(camera_.transform(), camera_.GetClampedPosition({at.x, at.y, kZ}), kPanelMoveDuration)
      .SetEase(Ease::OutExpo);
}

void CameraMoves::FrameBackground(Background& background) {
  MoveToBackground(background);
  Engine::SpriteRenderer* renderer = background.Renderer();
  // Without a renderer or a sprite the size is zero, which ClampSize later turns into the closest
  // zoom.
  const Vector3 size = renderer && renderer->sprite() ? renderer->sprite()->bounds().size() : Vector3{};
  ZoomOutToSpriteSize({size.x, size.y});
}

void CameraMoves::FrameBackgroundAt(Background& background, float targetOrthoSize, float duration) {
  const Vector3 at = background.transform()->position();
  // The target itself is not clamped, but each step of the size zoom started below still clamps
  // the position.
  Engine::DOMove(camera_.transform(), {at.x, at.y, kZ}, duration).SetEase(Ease::OutExpo);
  CustomZoomOut(targetOrthoSize, duration);
}

void CameraMoves::ZoomOutToSpriteSize(Vector2 spriteSize) {
  // The longer side is treated as the width to show, so a tall sprite is framed as if it were that
  // wide.
  const float target = camera_.ClampSize(SizeForWidth(std::max(spriteSize.x, spriteSize.y)));
  camera_.SetInputEnabled(false);
  StartFocusZoom(target, kFocusZoomDuration, Ease::Linear, true);
}

void CameraMoves::CustomZoomOut(float targetOrthoSize, float duration) {
  camera_.SetInputEnabled(false);
  // The size is neither clamped nor checked against the limits on the way, so the zoom can end at
  // the exact size the caller asked for.
  StartFocusZoom(targetOrthoSize, duration, Ease::Linear, false);
}

}  // namespace Sticker
