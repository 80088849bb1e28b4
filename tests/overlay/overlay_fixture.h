#pragma once
#include <gtest/gtest.h>

#include "app/game_reset.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"

namespace OverlayTest {

using namespace Engine;

inline constexpr float kFrame = 1.0f / 60;

// A clean world on a 400x800 screen, with tweens and sequences stepping each frame.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    Screen::SetSize(400, 800);
    EnsureFrameModules();
  }
  void TearDown() override { App::ResetGameState(); }

  static void Step(float dt = kFrame) { World::Get().Step(dt); }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  // Steps whole frames until at least `seconds` of real time have gone by.
  static void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  static void Tap(Vector2 at) {
    Input::FeedPointerDown(0, at);
    Input::FeedPointerUp(0, at);
    Step();
    Step();
  }
};

}  // namespace OverlayTest
