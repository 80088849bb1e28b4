#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/game_reset.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/tween/tween_manager.h"
#include "playscreen/pool/spawnable.h"
#include "playscreen/pool/spawner.h"

namespace PoolTest {

using namespace Engine;
using Tamber::Spawnable;
using Tamber::Spawner;

inline constexpr float kFrame = 1.0f / 60;

// A clean world with a spawner rooted at "Pools", the way the app sets one up, and a count of
// the objects each factory has built.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    EnsureFrameModules();
    rootObject = GameObject::Create("Pools");
    spawner = std::make_unique<Spawner>(rootObject->transform());
  }
  void TearDown() override {
    spawner.reset();
    App::ResetGameState();
  }

  static void Step(float dt = kFrame) { World::Get().Step(dt); }
  static void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) Step();
  }

  // Builds a plain object named `name`, optionally with a component; counts each build.
  template <class... Extra>
  Spawner::Factory Factory(const std::string& name) {
    return [this, name](Transform* parent) {
      ++built;
      GameObject* object = GameObject::Create(name, parent);
      (object->AddComponent<Extra>(), ...);
      return object;
    };
  }

  GameObject* rootObject = nullptr;
  std::unique_ptr<Spawner> spawner;
  int built = 0;
};

}  // namespace PoolTest
