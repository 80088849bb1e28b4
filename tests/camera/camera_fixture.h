/*
 * Sets up a small world for camera tests: a screen, an orthographic camera with its controller, a
 * picture outline as the boundary, and a touch surface on a canvas. A test calls Build first,
 * since the pointers are null until then, and then drives the world with the step and finger
 * helpers, which run frames of fixed length. Game state is reset before and after each test, so
 * one test's world does not reach the next.
 */
#pragma once
#include <gtest/gtest.h>

#include "app/game_reset.h"
#include "board/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/camera/camera_trigger_ui.h"
#include "playscreen/camera/safe_area.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "progression/flow/game_scene.h"

namespace CameraTest {

using namespace Engine;
using Sticker::CameraController;

inline constexpr float kFrame = 1.0f / 60;

// A board camera over a picture centred on the origin, on a portrait screen, with a level
// controller in the scene (never started, so it loads nothing) and the touch surface.
class CameraFixture : public ::testing::Test {
 protected:
  // The picture's size is in world units and the screen's in pixels.
  struct Options {
    int width = 1080, height = 1920;
    Vector2 picture{18, 40};
    // The play screen's HUD; without it the surface lies on a canvas of its own.
    bool hud = false;
  };

  void SetUp() override { App::ResetGameState(); }
  void TearDown() override { App::ResetGameState(); }

  void Build(const Options& o) {
    // The size goes to the screen and to the render pipeline, and both must agree before the
    // camera is built.
    Screen::SetSize(o.width, o.height);
    RenderPipeline::Instance().SetScreenSize(o.width, o.height);
    EnsureFrameModules();
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, CameraController::cameraZPosition});
    camera = camGo->AddComponent<Camera>();
    camera->SetOrthographicSize(CameraController::defaultOrthoSize);
    controller = camGo->AddComponent<CameraController>();

    auto* levelGo = GameObject::Create("GameController");
    // Switched off before the component is added, which is what keeps the level controller from
    // starting.
    levelGo->SetActive(false);
    level = levelGo->AddComponent<Sticker::GameController>();
    level->ports = Sticker::GameScreenPorts();

    auto* pictureGo = GameObject::Create("Picture");
    boundary = pictureGo->AddComponent<PolygonCollider2D>();
    boundary->SetIsTrigger(true);
    // The picture is centred on the origin, so half its size gives the corners: 18 x 40 reaches
    // from -9 to 9 across and from -20 to 20 in height.
    const float w = o.picture.x / 2, h = o.picture.y / 2;
    boundary->SetPathCount(1);
    boundary->SetPath(0, {{-w, h}, {-w, -h}, {w, -h}, {w, h}});
    controller->SetBoundaryCollider(boundary);

    if (o.hud) {
      hud = Sticker::InGameUIController::Create(nullptr);
      canvas = hud->Canvas();
    } else {
      canvas = GameObject::CreateWith<RectTransform>("Canvas")->AddComponent<Canvas>();
    }
    surface = Sticker::CameraTriggerUI::Create(canvas->transform());
    EventSystem::Get().EnsureHooked();
    // Runs one frame so that a test begins with components that have had their first update.
    Step();
  }
  void Build() { Build(Options{}); }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World::Get().Step(kFrame);
  }
  // Adding a half rounds to the nearest frame, so a quotient just under 30 for half a second still
  // gives 30 frames instead of 29.
  static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Fingers on the screen, one frame each.
  static void Press(int id, Vector2 at) {
    // The event is fed before the step so that this frame sees it. A press and a lift therefore
    // fall in separate frames.
    Input::FeedPointerDown(id, at);
    Step();
  }
  static void Move(int id, Vector2 to) {
    Input::FeedPointerMove(id, to);
    Step();
  }
  static void Lift(int id, Vector2 at) {
    Input::FeedPointerUp(id, at);
    Step();
  }

  // A widget over the surface, like a HUD button.
  Image* AddWidget(Vector2 centre, Vector2 size) {
    auto* go = GameObject::CreateWith<RectTransform>("Widget", canvas->transform());
    auto* rect = static_cast<RectTransform*>(go->transform());
    // Anchored to the canvas's top left corner. The caller's y grows downwards and the canvas's
    // upwards, hence the changed sign below: a centre of (100, 200) becomes (100, -200).
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({centre.x, -centre.y});
    return go->AddComponent<Image>();
  }

  Vector2 CameraXY() const { return controller->transform()->position().xy(); }
  float Size() const { return camera->orthographicSize(); }
  // World units per screen pixel at the current size.
  float WorldPerPixel() const { return 2 * Size() / static_cast<float>(Screen::height()); }

  Log::Capture logs;
  Camera* camera = nullptr;
  CameraController* controller = nullptr;
  Sticker::GameController* level = nullptr;
  PolygonCollider2D* boundary = nullptr;
  // Stays null unless the options ask for the HUD.
  Sticker::InGameUIController* hud = nullptr;
  Canvas* canvas = nullptr;
  Sticker::CameraTriggerUI* surface = nullptr;
};

}  // namespace CameraTest
