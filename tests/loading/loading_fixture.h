#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/game_reset.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/render/render_pipeline.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "progression/flow/loading_controller.h"

namespace Sticker::LoadingTest {

// Sits in a test scene and notes in the shared record when its scene goes.
class SceneProbe : public Engine::Component {
 public:
  std::vector<std::string>* record = nullptr;
  std::string scene;

 protected:
  void OnDestroy() override {
    if (record) record->push_back(scene + " gone");
  }
};

// A clean world on a small screen with two registered content scenes, "Menu" and "Game",
// and the loading controller in the persistent scene. The record collects the controller's
// steps and the scenes coming and going, in the order they happen.
class LoadingFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    App::ResetGameState();
    Engine::Screen::SetSize(270, 480);
    Engine::EnsureFrameModules();
    RegisterScene("Menu");
    RegisterScene("Game");
    loading = LoadingController::Create();
    loading->sceneChange().onStep.Subscribe(loading, [this](std::string_view step) { record.emplace_back(step); });
  }
  void TearDown() override { App::ResetGameState(); }

  void RegisterScene(const std::string& name) {
    Engine::World::Get().scenes().Register(name, [this, name](Engine::Scene&) {
      auto* probe = Engine::GameObject::Create(name + " root")->AddComponent<SceneProbe>();
      probe->record = &record;
      probe->scene = name;
      record.push_back(name + " built");
    });
  }
  static bool IsLoaded(const std::string& scene) { return Engine::World::Get().scenes().GetSceneByName(scene); }
  void LoadNow(const std::string& scene) {
    Engine::World::Get().scenes().LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
    Step();
    record.clear();
  }

  static void Step() { Engine::World::Get().Step(kFrame); }
  static void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Frames of real time from now.
  static void RunFor(float seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  // Steps until `done` holds, for at most `seconds`; false if it never did.
  static bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = static_cast<int>(std::lround(seconds / kFrame)); i > 0 && !done(); --i) Step();
    return done();
  }
  static double Now() { return Engine::Time::unscaledTime(); }

  std::vector<std::string> record;
  LoadingController* loading = nullptr;
};

}  // namespace Sticker::LoadingTest
