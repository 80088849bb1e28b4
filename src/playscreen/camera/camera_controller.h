#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_singleton.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "playscreen/camera/camera_input_lock.h"
#include "playscreen/camera/camera_limits.h"

namespace Engine {
class Camera;
class Canvas;
class PolygonCollider2D;
class Renderer;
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
// finishing view after a win, the framing of a screenshot.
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
  static constexpr float fallbackDpi = 96;
  // How long the HUD takes to slide away when the finishing view starts.
  static constexpr float hideInGameUIDuration = 0.5f;

  // Configuration; the scene may set other values before the level starts.
  float swipeTreshold = 0.1f;  // inches of finger travel from the press that start a pan
  float defaultZoomOutMin = 3;  // the closest zoom; fixed once play starts
  float defaultZoomOutMax = 15;  // until the picture's limits are known
  float realOrthoSize = 12;      // the size at which board markers have their own scale
  Engine::Vector2 paddingSize{};  // room beyond the picture's left and right edges (x)
  float minStickerSizeToZoom = 4;
  float maxStickerSizeToZoom = 10;
  float minZoomBasedOnSize = 1.2f;  // view width per sticker width, for big stickers
  float maxZoomBasedOnSize = 2.5f;  // the same for small stickers
  // Screen density in dots per inch; 0 or not a number counts as 96. The engine reports no
  // density of its own, so a platform that knows it sets this.
  float dpi = fallbackDpi;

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
  float FinishedCameraEasing() const { return finishedCameraEasing_; }
  Engine::PolygonCollider2D* Boundary() const;
  bool IsCaptureInProcess() const { return isCaptureInProcess_; }
  // A one-finger pan is in progress.
  bool IsDragging() const { return isDragging_; }
  void SetIsDragging(bool value) { isDragging_ = value; }
  // Two fingers have been down since the last moment with no finger down.
  bool IsZooming() const { return isZooming_; }
  void SetIsZooming(bool value) { isZooming_ = value; }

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

  // Input (see the class comment).
  void SetInputEnabled(bool value);
  void LockInput(const void* owner);
  void UnlockInput(const void* owner);
  bool IsInputEnabled() const { return !inputLock_.IsHeld(); }

  // The touch surface's gestures, in screen pixels.
  void OnCameraClicked(Engine::Vector2 screenPosition);
  void OnCameraDragged(Engine::Vector2 screenPosition);
  void OnCameraReleased(Engine::Vector2 screenPosition);
  // Wheel notches; positive zooms in by the input's wheel factor per notch.
  void OnCameraScrolled(float notches);

  // Animated moves.
  void KillZoomOutTween();
  // Moves to the target, kept within the limits, holding input off on the way; then calls
  // onComplete. Does nothing at all without the HUD.
  void MoveCameraToTarget(Engine::Vector3 targetPosition, float moveDuration, Engine::Ease ease,
                          std::function<void()> onComplete = {});
  // Zooms over 1 s so the view is a few times the sticker's width (more for small stickers).
  void SetZoomBasedOnStickerSize(Engine::Vector2 stickerSize);
  // Zooms out to the limit over 1 s.
  void ZoomOut();
  // After a win: the HUD slides away, the camera moves to the centre and zooms out to the
  // limit, which follows the HUD's share of the screen as it shrinks.
  void SetFinishedCamera(float duration);
  void TryMoveCameraToCenter(float duration);
  // The height the finishing view looks at, from the screen's width / height.
  static float FinishedCameraTargetY(float screenAspect);

  // Framings of one background panel of a comic strip.
  void MoveCameraBasedOnBackground(Background& background);
  void SetFinishedCameraBasedOnBackground(Background& background);
  void SetCustomFinishedCameraBasedOnBackground(Background& background, float targetOrthoSize, float duration);
  // These two switch input off (SetInputEnabled) until a caller switches it on again.
  void SetZoomOutBasedOnSpriteSize(Engine::Vector2 spriteSize);
  void SetCustomZoomOut(float targetOrthoSize, float duration);

  // Screenshot framing: the picture fills the screen's width, the HUD and the indicators are
  // hidden; everything comes back when onCaptureCompleted is raised. A second request while
  // one is framed is ignored.
  void ZoomToCapture(bool isLandscape, bool isDailyResult);
  void SetCaptureMode(bool value);
  // Sprites under this object are hidden while a picture is captured; null forgets it.
  void RegisterIndicatorContainer(Engine::Transform* indicatorContainer);
  // The current size over realOrthoSize, to scale board markers with the zoom.
  float GetDifferentCameraSizeToScale() const;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct ScreenMargins {
    float banner = 0, topInset = 0, bottomInset = 0;  // world units
  };
  ScreenMargins MarginsInWorld(const Engine::Camera& camera) const;
  CameraLimits ComputeLimits(const GameController& level, const Engine::Camera& camera,
                             const Engine::PolygonCollider2D& boundary) const;
  float EffectiveDpi() const;
  float ClampSize(float size) const;
  // The picture point (z = 0) under a screen pixel.
  Engine::Vector3 PicturePointAt(Engine::Vector2 screenPosition) const;
  int FingersDown() const;
  void MoveCamera();
  void Pinch();
  void FollowZoomOutLimit();
  // A size animation of the focus moves; a new one replaces the one running.
  void StartFocusZoom(float target, float duration, Engine::Ease ease, bool updateBoundary);
  Engine::TweenHandle TweenSize(float target, float duration, std::function<void()> onStep);
  void OnCaptureFinished(bool success);

  Engine::Weak<Engine::PolygonCollider2D> boundary_;
  CameraInputLock inputLock_;
  bool isCaptureInProcess_ = false;
  float zoomOutMax_ = 15;
  float lastZoomOutMax_ = 0;
  CameraLimits limits_;
  float zoomIncrement_ = 0;
  float finishedCameraEasing_ = 0;
  Engine::Vector3 initialScreenPosition_;
  Engine::Vector3 initialWorldPosition_;
  float initialOrthoSize_ = 0;
  mutable Engine::Weak<Engine::Camera> cam_;
  Engine::TweenHandle zoomOutTween_;
  Engine::TweenHandle focusZoomTween_;
  Engine::Weak<Engine::Transform> indicatorContainer_;
  bool isDragging_ = false;
  bool isZooming_ = false;
  int64_t lastPinchFrame_ = -1;
  int stateProviderId_ = 0;

  // What a capture changed, to put back when it is over.
  struct CaptureRestore {
    Engine::Vector3 position;
    float orthoSize = 0;
    bool isDailyResult = false;
    std::vector<Engine::Weak<Engine::Canvas>> canvases;
    std::vector<Engine::Weak<Engine::Renderer>> renderers;
  };
  CaptureRestore capture_;
  Engine::Subscription captureSubscription_;
};

}  // namespace Sticker
