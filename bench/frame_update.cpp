#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/script.h"
#include "busy_level.h"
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

constexpr double kGoalP99Ms = 0.5;

double Percentile(std::vector<double> values, double share) {
  const auto k = static_cast<long>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + k, values.end());
  return values[static_cast<size_t>(k)];
}

// The game update of a busy frame, through the real game and its headless host: the coral
// reef (the level with the most stickers) with three stickers placed, the compass running
// and a fourth sticker in the hand moving a few pixels every frame. Each iteration is one
// pointer move and one game update, without drawing. The spikes matter as much as the
// median, so the tail is reported beside the goal.
void BM_GameUpdateMidDragWithCompass(benchmark::State& state) {
  std::vector<double> frameMs;
  const bool busy = BusyLevel::Run(true, [&](App::ScriptHost& host, Engine::HeadlessBackend&) {
    int step = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      BusyLevel::Wiggle(host, step++);
      host.RunFrames(1);
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  });
  if (!busy || frameMs.empty()) {
    state.SkipWithError("the level did not open with three stickers placed, the compass on and a fourth in the hand");
    return;
  }
  state.counters["p50_ms"] = Percentile(frameMs, 0.5);
  state.counters["p90_ms"] = Percentile(frameMs, 0.9);
  state.counters["p99_ms"] = Percentile(frameMs, 0.99);
  state.counters["goal_p99_ms"] = kGoalP99Ms;
}
// The game runs once per process (its scenes are singletons), so the frame count is fixed:
// ten seconds of play, inside the compass's fifteen.
BENCHMARK(BM_GameUpdateMidDragWithCompass)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
