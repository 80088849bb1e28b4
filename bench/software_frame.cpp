#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/script.h"
#include "busy_level.h"
#include "engine/render/backend/headless_backend.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60;
constexpr double kGoalMs = kBudgetMs / 3;

// The whole frame of a busy level with SDL's software renderer at 540x1170, through the
// real game and its headless host: the coral reef (the level with the most stickers) with
// three stickers placed, a fourth in the hand moving a few pixels every frame. Each
// iteration is one game update and the frame drawn.
void BM_SoftwareFrameMidDrag(benchmark::State& state) {
  std::vector<double> frameMs;
  const bool dragging = BusyLevel::Run(false, [&](App::ScriptHost& host, Engine::HeadlessBackend& backend) {
    backend.Render();
    int step = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      BusyLevel::Wiggle(host, step++);
      host.RunFrames(1);
      backend.Render();
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  });
  if (!dragging || frameMs.empty()) {
    state.SkipWithError("the level did not open with three stickers placed and a fourth in the hand");
    return;
  }
  std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<long>(frameMs.size() / 2), frameMs.end());
  state.counters["median_ms"] = frameMs[frameMs.size() / 2];
  state.counters["budget_ms"] = kBudgetMs;
  state.counters["goal_ms"] = kGoalMs;
}
// The game runs once per process (its scenes are singletons), so the frame count is fixed.
BENCHMARK(BM_SoftwareFrameMidDrag)->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
