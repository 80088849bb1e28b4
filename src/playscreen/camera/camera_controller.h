#pragma once
#include <functional>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_singleton.h"
#include "engine/input/screen.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "playscreen/camera/camera_gestures.h"
#include "playscreen/camera/camera_input_lock.h"
#include "playscreen/camera/camera_limits.h"
#include "playscreen/camera/camera_moves.h"
#include "playscreen/camera/capture_framing.h"

namespace Engine {
class Camera;
class PolygonCollider2D;
class Transform;
}  // namespace Engine

namespace Sticker {

class Background;
class CameraTriggerUI;
class GameController;
struct LevelMetadata;

// The board camera during a level. It sits on the main camera's object, so moving it moves
// the camera. The player pans with one finger and zooms with two (or the mouse wheel) on the
// touch surface behind the HUD; the view stays inside the picture's limits (CameraLimits).
// Other features ask it for animated moves: a focus on a slot, a zoom to a sticker, the
// finishing view after a win, the framing of a screenshot. The gestures (CameraGestures),
// the moves (CameraMoves) and the screenshot framing (CaptureFraming) are classes it owns.
//
// Player input (pan, pinch, wheel) is on while nobody holds it off:
// - SetInputEnabled is one shared switch for the level's flow: play start turns it on, the
//   win turns it off, a revive, tutorials and comic strips turn it on and off.
// - LockInput/UnlockInput let any other owner hold input off on its own (pausing does).
// - Every focus move (MoveCameraToTarget) holds a lock of its own while it runs.
// Ending a move or releasing a lock never turns input on while the switch is off or another
// owner still holds it, and SetInputEnabled(true) never lifts anyone's lock. Input going off
// ends a pan in progress.
class CameraController : public Engine::SceneSingleton<CameraController> {
 public:
  static constexpr float cameraZPosition = -20;
  // The size a level starts at when its descriptor names none.
  static constexpr float defaultOrthoSize = 9;
  // What the game scene configures: the closest zoom, the zoom-out limit until the picture's
  // limits are known, and how far beyond the picture's left and right edges the camera may
  // show (a glimpse of its frame).
  static constexpr float closestZoom = 3, firstZoomOutMax = 15;
  static constexpr float sidePadding = 0.25f;
  static constexpr float fallbackDpi = 96;
  // How long the HUD takes to slide away when the finishing view starts.
  static constexpr float hideInGameUIDuration = 0.5f;

  // Configuration; the scene may set other values before the level starts.
  float swipeTreshold = 0.1f;  // inches of finger travel from the press that start a pan
  float defaultZoomOutMin = closestZoom;  // fixed once play starts
  float defaultZoomOutMax = firstZoomOutMax;
  float realOrthoSize = 12;      // the size at which board markers have their own scale
  Engine::Vector2 paddingSize{};  // room beyond the picture's left and right edges (x)
  float minStickerSizeToZoom = 4;
  float maxStickerSizeToZoom = 10;
  float minZoomBasedOnSize = 1.2f;  // view width per sticker width, for big stickers
  float maxZoomBasedOnSize = 2.5f;  // the same for small stickers
  // Screen density in dots per inch; 0 or not a number counts as 96. Taken from the screen
  // (a doubled desktop screen reports twice 96) when the camera is made.
  float dpi = Engine::Screen::dpi();

  // Raised by the screen capture once the framed picture has been taken (true) or has failed.
  Engine::Event<bool> onCaptureCompleted;

  // Read-only state.
  Engine::Camera* GetCamera() const;
  float OrthoSize() const;
  float YMin() const { return limits_.yMin; }
  float YMax() const { return limits_.yMax; }
  const CameraLimits& Limits() const { return limits_; }
  float ZoomOutMin() const { return defaultZoomOutMin; }
  float ZoomOutMax() const { return zoomOutMax_; }
  float ZoomIncrement() const { return zoomIncrement_; }
  float RealOrthoSize() const { return realOrthoSize; }
  float InitialOrthoSize() const { return initialOrthoSize_; }
  float FinishedCameraEasing() const { return moves_.FinishedEasing(); }
  Engine::PolygonCollider2D* Boundary() const;
  bool IsCaptureInProcess() const { return capture_.IsInProcess(); }
  // A one-finger pan is in progress.
  bool IsDragging() const { return gestures_.IsDragging(); }
  void SetIsDragging(bool value) { gestures_.SetIsDragging(value); }
  // Two fingers have been down since the last moment with no finger down.
  bool IsZooming() const { return gestures_.IsZooming(); }
  void SetIsZooming(bool value) { gestures_.SetIsZooming(value); }

  // Level placement and limits.
  // Where the level starts: its starting camera and size (9 when it names none), and its own
  // zoom-out limit when it has one.
  void SetInitialCameraPositionAndZoom(const LevelMetadata& metadata);
  void SetCameraTriggerUI(CameraTriggerUI& cameraTriggerUI);
  void SetBoundaryCollider(Engine::PolygonCollider2D* collider);
  // Where the player left the camera; the size is kept within the zoom limits and a saved
  // value that is not a size at all is ignored.
  void LoadCameraSettings(Engine::Vector3 camPosition, float orthoSize);
  // One frame from now: UpdateBoundary() and ClampPosition(), once the board has settled.
  void UpdateBoundaryOnFirstTime();
  // Recomputes the limits for the current size, HUD and screen, and keeps the size within
  // them. Does nothing without a level or a picture.
  void UpdateBoundary();
  void ClampPosition();
  Engine::Vector3 GetClampedPosition(Engine::Vector3 position) const;
  // One zoom step: the size shrinks by `increment` (positive zooms in), within the limits.
  void UpdateZoom(float increment);
  // A size kept within the zoom limits.
  float ClampSize(float size) const;

  // Input (see the class comment).
  void SetInputEnabled(bool value);
  void LockInput(const void* owner);
  void UnlockInput(const void* owner);
  bool IsInputEnabled() const { return !inputLock_.IsHeld(); }

  // The touch surface's gestures, in screen pixels.
  void OnCameraClicked(Engine::Vector2 screenPosition) { gestures_.OnClicked(screenPosition); }
  void OnCameraDragged(Engine::Vector2 screenPosition) { gestures_.OnDragged(screenPosition); }
  void OnCameraReleased(Engine::Vector2) { gestures_.OnReleased(); }
  // Wheel notches; positive zooms in by the input's wheel factor per notch.
  void OnCameraScrolled(float notches) { gestures_.OnScrolled(notches); }

  // Animated moves.
  void KillZoomOutTween() { moves_.KillZoomOut(); }
  // Moves to the target, kept within the limits, holding input off on the way; then calls
  // onComplete. Does nothing at all without the HUD.
  void MoveCameraToTarget(Engine::Vector3 targetPosition, float moveDuration, Engine::Ease ease,
                          std::function<void()> onComplete = {}) {
    moves_.MoveToTarget(targetPosition, moveDuration, ease, std::move(onComplete));
  }
  // Zooms over 1 s so the view is a few times the sticker's width (more for small stickers).
  void SetZoomBasedOnStickerSize(Engine::Vector2 stickerSize) { moves_.ZoomToStickerSize(stickerSize); }
  // Zooms out to the limit over 1 s.
  void ZoomOut() { moves_.ZoomOut(); }
  // After a win: the HUD slides away, the camera moves to the centre and zooms out to the
  // limit, which follows the HUD's share of the screen as it shrinks.
  void SetFinishedCamera(float duration) { moves_.SetFinishedCamera(duration); }
  void TryMoveCameraToCenter(float duration) { moves_.MoveToCenter(duration); }
  // The height the finishing view looks at, from the screen's width / height.
  static float FinishedCameraTargetY(float screenAspect) { return CameraMoves::FinishedTargetY(screenAspect); }

  // Framings of one background panel of a comic strip.
  void MoveCameraBasedOnBackground(Background& background) { moves_.MoveToBackground(background); }
  void SetFinishedCameraBasedOnBackground(Background& background) { moves_.FrameBackground(background); }
  void SetCustomFinishedCameraBasedOnBackground(Background& background, float targetOrthoSize, float duration) {
    moves_.FrameBackgroundAt(background, targetOrthoSize, duration);
  }
  // These two switch input off (SetInputEnabled) until a caller switches it on again.
  void SetZoomOutBasedOnSpriteSize(Engine::Vector2 spriteSize) { moves_.ZoomOutToSpriteSize(spriteSize); }
  void SetCustomZoomOut(float targetOrthoSize, float duration) { moves_.CustomZoomOut(targetOrthoSize, duration); }

  // Screenshot framing (CaptureFraming).
  void ZoomToCapture(bool isLandscape, bool isDailyResult) { capture_.ZoomToCapture(isLandscape, isDailyResult); }
  void SetCaptureMode(bool value) { capture_.SetCaptureMode(value); }
  // Sprites under this object are hidden while a picture is captured; null forgets it.
  void RegisterIndicatorContainer(Engine::Transform* indicatorContainer) {
    capture_.RegisterIndicatorContainer(indicatorContainer);
  }
  // The current size over realOrthoSize, to scale board markers with the zoom.
  float GetDifferentCameraSizeToScale() const;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  CameraLimits ComputeLimits(const GameController& level, const Engine::Camera& camera,
                             const Engine::PolygonCollider2D& boundary) const;

  Engine::Weak<Engine::PolygonCollider2D> boundary_;
  CameraInputLock inputLock_;
  float zoomOutMax_ = firstZoomOutMax;
  CameraLimits limits_;
  float zoomIncrement_ = 0;
  float initialOrthoSize_ = 0;
  mutable Engine::Weak<Engine::Camera> cam_;
  int stateProviderId_ = 0;
  CameraGestures gestures_{*this};
  CameraMoves moves_{*this, [this](float step) { zoomIncrement_ = step; }};
  CaptureFraming capture_{*this};
};

}  // namespace Sticker
