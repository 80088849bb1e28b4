/*
 * Frames the board for a screenshot and restores the view afterwards. ZoomToCapture saves the
 * camera's position and size, subscribes to its completion event, hides the UI and then fits the
 * picture; OnFinished undoes this once the event is raised. The in-process flag spans the two, so
 * a second request cannot overwrite the saved view with the framed one. Hidden canvases and
 * renderers are held weakly, and those destroyed in the meantime are skipped.
 */
#include "playscreen/camera/capture_framing.h"

#include "board/game_controller.h"
#include "board/stage/stage.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/hud/in_game_ui_controller.h"

namespace Sticker {

using Engine::Vector3;

namespace {

// A landscape picture is taken with the board turned a quarter to the right.
constexpr float kLandscapeTurn = -90;

// The angles are set, not added, so passing 0 takes back the turn.
void TurnBoard(GameController& level, float degrees) {
  level.transform()->SetLocalEulerAngles({0, 0, degrees});
  if (level.stage) level.stage->transform()->SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

void CaptureFraming::RegisterIndicatorContainer(Engine::Transform* indicatorContainer) {
  indicatorContainer_ = indicatorContainer;
}

void CaptureFraming::SetCaptureMode(bool value) {
  if (!value) {
    for (auto& canvas : canvases_)
      if (Engine::Canvas* c = canvas.get()) c->SetEnabled(true);
    for (auto& renderer : renderers_)
      if (Engine::Renderer* r = renderer.get()) r->SetEnabled(true);
    // Emptied so that a later call to show cannot enable something another feature has hidden
    // since.
    canvases_.clear();
    renderers_.clear();
    return;
  }
  // Only what was showing is hidden, so only that comes back afterwards. Besides the HUD,
  // any screen over the board (the result screen, its dimming overlay) stays out of the picture.
  std::vector<Engine::Canvas*> shown;
  if (InGameUIController* hud = InGameUIController::Instance())
    shown = hud->gameObject()->GetComponentsInChildren<Engine::Canvas>();
  for (Engine::Canvas* root : Engine::Canvas::SortRootsBackToFront()) shown.push_back(root);
  // The enabled check also weeds out duplicates: a HUD canvas that turns up again among the roots
  // is already off, so it is recorded once.
  for (Engine::Canvas* c : shown)
    if (c->enabled()) {
      c->SetEnabled(false);
      canvases_.emplace_back(c);
    }
  if (Engine::Transform* container = indicatorContainer_.get())
    for (Engine::SpriteRenderer* r : container->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>())
      if (r->enabled()) {
        r->SetEnabled(false);
        renderers_.emplace_back(r);
      }
}

void CaptureFraming::ZoomToCapture(bool isLandscape, bool isDailyResult) {
  Engine::Camera* camera = camera_.GetCamera();
  if (isInProcess_ || !camera) return;
  isInProcess_ = true;
  Engine::Transform* transform = camera_.transform();
  position_ = transform->position();
  orthoSize_ = camera->orthographicSize();
  isDailyResult_ = isDailyResult;
  completed_ = camera_.onCaptureCompleted.Subscribe([this](bool) { OnFinished(); });
  SetCaptureMode(true);

  // An orthographic picture does not change with depth; the camera keeps its own.
  transform->SetPosition({0, 0, CameraController::cameraZPosition});
  GameController* level = GameController::Instance();
  if (level && isDailyResult) level->SetStickerSlotsToColored(true);
  const Engine::PolygonCollider2D* boundary = camera_.Boundary();
  // Measured before the board turns, so x and y are still the picture's own; that is why a
  // landscape picture takes its height as the width to fit.
  const Vector3 picture = boundary ? boundary->bounds().size() : Vector3{};
  if (level && isLandscape) TurnBoard(*level, kLandscapeTurn);
  const float width = isLandscape ? picture.y : picture.x;
  const float screenWidth = static_cast<float>(Engine::Screen::width());
  // The size is half the visible height: a picture 10 units wide on a 1000 x 2000 screen gives 10
  // * 2000 / 1000 / 2 = 10, which shows 20 units by 10.
  if (width > 0 && screenWidth > 0)
    camera->SetOrthographicSize(width * static_cast<float>(Engine::Screen::height()) / screenWidth / 2);
}

void CaptureFraming::OnFinished() {
  isInProcess_ = false;
  GameController* level = GameController::Instance();
  if (level && isDailyResult_) level->SetStickerSlotsToColored(false);
  SetCaptureMode(false);
  if (Engine::Camera* camera = camera_.GetCamera()) camera->SetOrthographicSize(orthoSize_);
  camera_.transform()->SetPosition(position_);
  if (level) TurnBoard(*level, 0);
  // The completion event is also raised for captures that fail before framing; without a
  // subscription those leave the camera alone.
  completed_.Reset();
}

}  // namespace Sticker
