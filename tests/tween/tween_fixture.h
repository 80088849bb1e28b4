#pragma once
#include <gtest/gtest.h>

#include "engine/engine_reset.h"
#include "engine/tween/tweens.h"

namespace Engine {

// A clean engine (and so a clean manager) per test, and a frame pump.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetAll(); }
  void TearDown() override { Engine::ResetAll(); }

  static void Frame(float dt) { TweenManager::Instance().Update(dt, dt); }
  static void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }

  // A float property a tween can drive.
  struct Prop {
    float value = 0;
    int sets = 0;
    TweenGetter<float> get() {
      return [this] { return value; };
    }
    TweenSetter<float> set() {
      return [this](float v) {
        value = v;
        ++sets;
      };
    }
  };

  TweenHandle Linear(Prop& p, float end, float duration) {
    return Tweens::To(p.get(), p.set(), end, duration).SetEase(Ease::Linear);
  }
};

}  // namespace Engine
