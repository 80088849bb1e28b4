/*
 * Frames the picture for a screenshot and puts the view back afterwards. ZoomToCapture saves the
 * camera's position and size in capture_, hides what would cover the picture and fits the picture
 * to the screen's width. It then waits for onCaptureCompleted, whose handler OnCaptureFinished
 * undoes each change. isCaptureInProcess_ is set between the two, so a second request cannot
 * overwrite the saved values with those of the framed view.
 */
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

// The angle is absolute, so 0 sets the board upright whatever turn it had before.
void TurnBoard(GameController& level, float degrees) {
  level.transform()->SetLocalEulerAngles({0, 0, degrees});
  if (level.stage) level.stage->transform()->SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

void CameraController::RegisterIndicatorContainer(Engine::Transform* indicatorContainer) {
  indicatorContainer_ = indicatorContainer;
}

void CameraController::SetCaptureMode(bool value) {
  if (!value) {
    // The references are weak, so a canvas or renderer destroyed during the capture is skipped.
    for (auto& canvas : capture_.canvases)
      if (Engine::Canvas* c = canvas.get()) c->SetEnabled(true);
    for (auto& renderer : capture_.renderers)
      if (Engine::Renderer* r = renderer.get()) r->SetEnabled(true);
    capture_.canvases.clear();
    capture_.renderers.clear();
    return;
  }
  // Only what was showing is hidden, so only that comes back afterwards.
  if (InGameUIController* hud = InGameUIController::Instance())
    for (Engine::Canvas* c : hud->gameObject()->GetComponentsInChildren<Engine::Canvas>())
      if (c->enabled()) {
        c->SetEnabled(false);
        capture_.canvases.emplace_back(c);
      }
  if (Engine::Transform* container = indicatorContainer_.get())
    for (Engine::SpriteRenderer* r : container->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>())
      if (r->enabled()) {
        r->SetEnabled(false);
        capture_.renderers.emplace_back(r);
      }
}

void CameraController::ZoomToCapture(bool isLandscape, bool isDailyResult) {
  Engine::Camera* camera = GetCamera();
  if (isCaptureInProcess_ || !camera) return;
  isCaptureInProcess_ = true;
  capture_.position = transform()->position();
  capture_.orthoSize = camera->orthographicSize();
  capture_.isDailyResult = isDailyResult;
  captureSubscription_ = onCaptureCompleted.Subscribe([this](bool success) { OnCaptureFinished(success); });
  SetCaptureMode(true);

  // An orthographic picture does not change with depth; the camera keeps its own.
  transform()->SetPosition({0, 0, cameraZPosition});
  GameController* level = GameController::Instance();
  if (level && isDailyResult) level->SetStickerSlotsToColored(true);
  const Engine::PolygonCollider2D* boundary = boundary_.get();
  // Measured before the board is turned, so x and y are those of the upright picture. After a
  // quarter turn its height lies across the screen, which is why a landscape capture fits y.
  const Vector3 picture = boundary ? boundary->bounds().size() : Vector3{};
  if (level && isLandscape) TurnBoard(*level, kLandscapeTurn);
  const float width = isLandscape ? picture.y : picture.x;
  const float screenWidth = static_cast<float>(Engine::Screen::width());
  // Orthographic size is half the view's height. A picture 18 units wide on a 1080 x 1920 screen
  // gets 18 * 1920 / 1080 / 2 = 16. With no picture or no screen width the size stays as it was.
  if (width > 0 && screenWidth > 0)
    camera->SetOrthographicSize(width * static_cast<float>(Engine::Screen::height()) / screenWidth / 2);
}

void CameraController::OnCaptureFinished(bool success) {
  (void)success;
  // A failed capture is undone exactly like a successful one.
  isCaptureInProcess_ = false;
  GameController* level = GameController::Instance();
  if (level && capture_.isDailyResult) level->SetStickerSlotsToColored(false);
  SetCaptureMode(false);
  if (Engine::Camera* camera = GetCamera()) camera->SetOrthographicSize(capture_.orthoSize);
  transform()->SetPosition(capture_.position);
  if (level) TurnBoard(*level, 0);
  captureSubscription_.Reset();
}

}  // namespace Sticker
