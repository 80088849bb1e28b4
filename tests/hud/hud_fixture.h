/*
 * Builds the smallest scene the HUD tests need and drives it by hand, frame by frame. Build sets
 * the screen up, adds a camera and an inactive level controller, then creates the HUD and runs one
 * frame. Tests call it themselves, so they can pass another screen size or safe area, and
 * afterwards move time on with Step or StepSeconds. Game state is reset before and after each
 * test, so nothing carries over.
 */
#pragma once
#include <gtest/gtest.h>

#include "app/game_reset.h"
#include "board/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sorting_layers.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "progression/flow/game_scene.h"

namespace HudTest {

using namespace Engine;
using Sticker::InGameUIController;

inline constexpr float kFrame = 1.0f / 60;

// The HUD over a board camera on a portrait screen, with a level controller that never
// starts (so it loads nothing).
class HudFixture : public ::testing::Test {
 protected:
  void SetUp() override { App::ResetGameState(); }
  void TearDown() override { App::ResetGameState(); }

  void Build(int width = 1080, int height = 1920, Rect safeArea = {}) {
    Screen::SetSize(width, height);
    // The default rectangle has no width and leaves the safe area untouched.
    if (safeArea.width > 0) Screen::SetSafeArea(safeArea);
    RenderPipeline::Instance().SetScreenSize(width, height);
    EnsureFrameModules();
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, Sticker::CameraController::cameraZPosition});
    camera = camGo->AddComponent<Camera>();
    camera->SetOrthographicSize(Sticker::CameraController::defaultOrthoSize);
    auto* levelGo = GameObject::Create("GameController");
    // Switched off before the component is added, so the controller is never on an active object.
    levelGo->SetActive(false);
    level = levelGo->AddComponent<Sticker::GameController>();
    level->ports = Sticker::GameScreenPorts();
    hud = InGameUIController::Create(nullptr);
    EventSystem::Get().EnsureHooked();
    Step();
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World::Get().Step(kFrame);
  }
  // Rounds to the nearest frame: 0.8 seconds gives 48. Plain truncation could lose a frame when
  // the division lands just below a whole number.
  static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  float WorldPerPixel() const { return 2 * camera->orthographicSize() / static_cast<float>(Screen::height()); }
  static Rect ScreenRect(const RectTransform* rt) {
    // Brings the layout up to date first, so changes made since the last frame count in the
    // rectangle.
    Canvas::ForceUpdateCanvases();
    return RectTransformUtility::GetScreenRect(rt);
  }

  // These stay null until Build has run.
  Camera* camera = nullptr;
  Sticker::GameController* level = nullptr;
  InGameUIController* hud = nullptr;
};

}  // namespace HudTest
