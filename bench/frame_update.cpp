/*
 * Times one 60 Hz step of a world holding 2,000 animated objects. The world and the tween manager
 * are shared state, so both are reset before the scene is filled and again after the last step.
 */
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

using namespace Engine;

namespace {

class Bobber : public Component {
 public:
  float phase = 0;

 protected:
  void Update() override { phase += 0.01f; }
};

Routine Pulse(Transform* t) {
  for (;;) {
    co_await WaitSeconds(0.25);
    t->SetLocalScale(t->localScale() * 1.0001f);
  }
}

// One frame of a busy scene: 2,000 objects, each with a looping tween, a running sequence
// and a component update.
void BM_FrameWith2000TweenedObjects(benchmark::State& state) {
  World::Reset();
  TweenManager::Instance().Reset();
  EnsureFrameModules();
  for (int i = 0; i < 2000; ++i) {
    auto* go = GameObject::Create("o");
    go->AddComponent<Bobber>();
    go->transform()->SetLocalPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
    // i % 7 spreads the durations from 1.0 to 1.6 s, so the tweens do not all turn round on the
    // same frame.
    DOMove(go->transform(), go->transform()->position() + Vector3{1, 1, 0}, 1.0f + (i % 7) * 0.1f)
        .SetLoops(-1, LoopType::Yoyo);
    StartSequence(go, Pulse(go->transform()));
  }
  // One step runs before the timing loop, so first-frame work stays out of the result.
  World::Get().Step(1.0f / 60);
  for (auto _ : state) World::Get().Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 2000);
  World::Reset();
  TweenManager::Instance().Reset();
}
BENCHMARK(BM_FrameWith2000TweenedObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
