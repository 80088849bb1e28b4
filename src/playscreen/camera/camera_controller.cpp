/*
 * Places the board camera, keeps its size and centre within limits worked out from the picture,
 * the HUD and the screen, and gates the player's input. UpdateBoundary gathers the inputs, stores
 * the result in limits_ and zoomOutMax_, and ClampSize and ClampPosition then apply them. The
 * centre's range depends on the size, so a size change needs UpdateBoundary first and
 * ClampPosition after it. Events of the touch surface are passed to the gestures, which call back
 * into UpdateZoom and the two limit methods. LateUpdate drives the keys, the running moves and the
 * pan once a frame.
 */
#include "playscreen/camera/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/game_controller.h"
#include "board/model/level_metadata.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/debug/state_report.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "playscreen/camera/camera_trigger_ui.h"
#include "playscreen/camera/camera_utils.h"
#include "playscreen/hud/in_game_ui_controller.h"

namespace Sticker {

using Engine::Vector2;
using Engine::Vector3;

namespace {

bool HasFiniteXY(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The limits are computed before the clamp because ClampPosition works from the stored limits_,
// which stay open until the first successful UpdateBoundary.
Engine::Routine UpdateBoundaryNextFrame(CameraController* controller) {
  co_await Engine::NextFrame{};
  controller->UpdateBoundary();
  controller->ClampPosition();
}

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------

void CameraController::Start() {
  // Remembers the size the camera had when this component started; without a camera it stays 0.
  if (Engine::Camera* camera = GetCamera()) initialOrthoSize_ = camera->orthographicSize();
  stateProviderId_ =
      Engine::StateReport::Get().AddProvider([self = Engine::Weak<CameraController>(this)](Engine::Json& state) {
        // The provider holds a weak reference, so a report made after the controller is gone adds
        // nothing instead of touching a dead object.
        CameraController* controller = self.get();
        Engine::Camera* camera = controller ? controller->GetCamera() : nullptr;
        if (!camera) return;
        const Vector3 at = controller->transform()->position();
        state.Set("camera", Engine::Json::Object({{"x", at.x}, {"y", at.y}, {"size", camera->orthographicSize()}}));
      });
}

void CameraController::OnDestroy() {
  Engine::StateReport::Get().RemoveProvider(stateProviderId_);
  moves_.Stop();
  capture_.Stop();
}

// Keys may change the size or position first, then a running finishing zoom refreshes the limits,
// and the pan comes last so that it starts from the view those steps left.
void CameraController::LateUpdate() {
  gestures_.OnKeys(Engine::Time::unscaledDeltaTime());
  moves_.LateUpdate();
  gestures_.LateUpdate();
}

// The camera is looked up again whenever the cached weak reference is empty: first on this object,
// then the scene's main camera. The result can still be null, which callers check.
Engine::Camera* CameraController::GetCamera() const {
  if (Engine::Camera* camera = cam_.get()) return camera;
  Engine::Camera* camera = GetComponent<Engine::Camera>();
  if (!camera) camera = Engine::Camera::main();
  cam_ = camera;
  return camera;
}

float CameraController::OrthoSize() const {
  const Engine::Camera* camera = GetCamera();
  return camera ? camera->orthographicSize() : 0;
}

// With the limits 3 and 15, a size of 20 gives 15 and a size of 1 gives 3.
float CameraController::ClampSize(float size) const {
  // Not std::clamp: a maximum configured below the minimum gives the minimum, never undefined
  // behaviour.
  return std::max(ZoomOutMin(), std::min(size, zoomOutMax_));
}

// At size 9 with realOrthoSize 12 the ratio is 0.75. A realOrthoSize of 0 or less gives 1, which
// avoids a division by zero.
float CameraController::GetDifferentCameraSizeToScale() const {
  return realOrthoSize > 0 ? OrthoSize() / realOrthoSize : 1;
}

// --- Placement -------------------------------------------------------------------------

void CameraController::SetInitialCameraPositionAndZoom(const LevelMetadata& metadata) {
  const CameraData& data = metadata.cameraData;
  // Set back to the default before the level's own limit is read, so a level without a custom zoom
  // does not inherit the previous limit. ClampSize below already uses the new value.
  zoomOutMax_ = defaultZoomOutMax;
  if (data.isCustomZoom) {
    if (data.zoomOutMax >= ZoomOutMin()) {
      zoomOutMax_ = data.zoomOutMax;
    } else {
      Engine::Log::Warning("Level " + std::to_string(metadata.levelNumber) + ": zoom-out limit " +
                           std::to_string(data.zoomOutMax) + " is below the closest zoom " +
                           std::to_string(ZoomOutMin()) + "; the closest zoom is used");
      zoomOutMax_ = ZoomOutMin();
    }
  }
  // A starting point with a NaN or infinite coordinate falls back to the origin; the level's z is
  // ignored in favour of the fixed camera depth.
  const Vector3 start = HasFiniteXY(data.startingCamera) ? data.startingCamera : Vector3{};
  transform()->SetPosition({start.x, start.y, cameraZPosition});
  if (Engine::Camera* camera = GetCamera()) {
    const float size = data.startingOrthoSize;
    // A size that is not finite or not positive counts as unnamed and gives the default, which is
    // not clamped here.
    camera->SetOrthographicSize(std::isfinite(size) && size > 0 ? ClampSize(size) : defaultOrthoSize);
  }
}

void CameraController::SetCameraTriggerUI(CameraTriggerUI& cameraTriggerUI) {
  cameraTriggerUI.OnClicked.Subscribe(this, [this](Vector2 at) { OnCameraClicked(at); });
  cameraTriggerUI.OnDragged.Subscribe(this, [this](Vector2 at) { OnCameraDragged(at); });
  cameraTriggerUI.OnReleased.Subscribe(this, [this](Vector2 at) { OnCameraReleased(at); });
  cameraTriggerUI.OnScrolled.Subscribe(this, [this](float notches) { OnCameraScrolled(notches); });
}

void CameraController::SetBoundaryCollider(Engine::PolygonCollider2D* collider) { boundary_ = collider; }

Engine::PolygonCollider2D* CameraController::Boundary() const { return boundary_.get(); }

// Size and position are checked separately, so one bad saved value does not discard the other. The
// position is not clamped here; that takes a later UpdateBoundary and ClampPosition.
void CameraController::LoadCameraSettings(Vector3 camPosition, float orthoSize) {
  if (Engine::Camera* camera = GetCamera(); camera && std::isfinite(orthoSize) && orthoSize > 0)
    camera->SetOrthographicSize(ClampSize(orthoSize));
  if (HasFiniteXY(camPosition)) transform()->SetPosition({camPosition.x, camPosition.y, cameraZPosition});
}

void CameraController::UpdateBoundaryOnFirstTime() { Engine::StartSequence(this, UpdateBoundaryNextFrame(this)); }

// --- Limits ----------------------------------------------------------------------------

void CameraController::UpdateBoundary() {
  GameController* level = GameController::Instance();
  Engine::Camera* camera = GetCamera();
  Engine::PolygonCollider2D* boundary = boundary_.get();
  // Leaving early keeps the previous limits in force.
  if (!level || !camera || !boundary) return;
  limits_ = ComputeLimits(*level, *camera, *boundary);
  zoomOutMax_ = limits_.zoomOutMax;
  const float size = camera->orthographicSize();
  const float clamped = ClampSize(size);
  // A size already within the limits needs no second pass, since the centre's range was measured
  // at that very size.
  if (clamped == size) return;
  // The centre's range depends on the size: measured again at the size the view now has.
  camera->SetOrthographicSize(clamped);
  limits_ = ComputeLimits(*level, *camera, *boundary);
}

CameraLimits CameraController::ComputeLimits(const GameController& level, const Engine::Camera& camera,
                                             const Engine::PolygonCollider2D& boundary) const {
  float top = 0, bottom = 0;
  // A finished picture, and the finishing view of a win or a loss while the HUD slides away,
  // show the whole picture.
  bool whole = level.IsFinished();
  if (const InGameUIController* hud = InGameUIController::Instance()) {
    whole = whole || hud->IsAllInGameUIHiding();
    top = hud->GetRectTopButtonsOffset();
    // A finished level has no bottom bars to allow for, while the top offset still counts.
    bottom = level.IsFinished() ? 0 : hud->GetRectBottomButtonsOffset() + hud->GetBoardOffset();
    if (hud->IsAllInGameUIHiding()) {
      // The easing can run past 1 because its tween uses OutBack, and without the clamp the bars
      // would get negative heights. At 0.25 the bars still count for three quarters of their
      // height.
      const float t = std::clamp(FinishedCameraEasing(), 0.0f, 1.0f);
      top *= 1 - t;
      bottom *= 1 - t;
    }
  }
  const CameraUtils::ScreenMargins margins = CameraUtils::MarginsInWorld(camera);

  CameraLimits::Inputs in;
  in.boundary = boundary.bounds();
  in.paddingX = paddingSize.x;
  in.orthoSize = camera.orthographicSize();
  in.aspect = camera.aspect();
  in.top = top;
  in.bottom = bottom;
  in.banner = margins.banner;
  in.topInset = margins.topInset;
  // The tray panel reaches down to the screen's edge, over the bottom inset; the inset only
  // counts where it rises above the bars.
  in.bottomInset = std::max(0.0f, margins.bottomInset - bottom);
  in.zoomOutMin = ZoomOutMin();
  in.wholePicture = whole;
  return CameraLimits::Compute(in);
}

// Uses the limits as last computed; it does not refresh them.
void CameraController::ClampPosition() { transform()->SetPosition(GetClampedPosition(transform()->position())); }

Vector3 CameraController::GetClampedPosition(Vector3 position) const { return limits_.Clamp(position); }

void CameraController::UpdateZoom(float increment) {
  Engine::Camera* camera = GetCamera();
  if (!camera) return;
  // From size 9 an increment of 1 gives 8 and an increment of -1 gives 10, if the limits allow it.
  camera->SetOrthographicSize(ClampSize(camera->orthographicSize() - increment));
  UpdateBoundary();
  ClampPosition();
  // Keeps the step that was asked for, even when the clamp let the size change by less.
  zoomIncrement_ = increment;
}

// --- Input -----------------------------------------------------------------------------

void CameraController::SetInputEnabled(bool value) {
  // The shared switch is one more hold on the same lock, kept under the controller's own address,
  // so it cannot release a hold taken by another owner.
  if (value)
    UnlockInput(this);
  else
    LockInput(this);
}

void CameraController::LockInput(const void* owner) {
  inputLock_.Hold(owner);
  // The per-frame pan does not check the lock itself, so a pan left on here would keep following
  // the finger while input is off.
  gestures_.SetIsDragging(false);
}

void CameraController::UnlockInput(const void* owner) { inputLock_.Release(owner); }

}  // namespace Sticker
