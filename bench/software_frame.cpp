#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"
#include "app/script.h"
#include "engine/render/backend/headless_backend.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 1000.0 / 60;
constexpr double kGoalMs = kBudgetMs / 3;

// A data folder and a script of its own, gone afterwards.
struct Scratch {
  fs::path dir;
  Scratch() {
    std::random_device entropy;
    dir = fs::temp_directory_path() /
          ("stickerbook-bench-frame-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
    fs::create_directories(dir);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The whole frame of a busy level with SDL's software renderer at 540x1170, through the
// real game and its headless host: the coral reef (the level with the most stickers) with
// three stickers placed, a fourth in the hand moving a few pixels every frame. Each
// iteration is one game update and the frame drawn.
void BM_SoftwareFrameMidDrag(benchmark::State& state) {
  Scratch scratch;
  std::ofstream(scratch.dir / "setup.json") << R"([{"op":"wait","s":0.5},)"
                                               R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},)"
                                               R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},)"
                                               R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6}])";
  App::Options options;
  options.headless = true;
  options.dataDir = (scratch.dir / "data").string();
  options.outDir = scratch.dir.string();
  options.script = (scratch.dir / "setup.json").string();
  options.levelMode = "main";
  options.level = 6;
  options.now = "2026-03-01T09:00:00Z";
  App::Application app(options);
  std::vector<double> frameMs;
  bool dragging = false;
  const int status = app.RunHeadlessSession([&](App::ScriptHost& host, Engine::HeadlessBackend& backend) {
    const auto tile = host.TileScreenPosition(0);
    if (!tile) return;
    host.PointerDown(0, *tile);
    host.RunFrames(1);
    // Up from the tray into the middle of the picture, the way a player lifts a sticker.
    const Engine::Vector2 centre{270, 560};
    for (int f = 1; f <= 20; ++f) {
      host.PointerMove(0, *tile + (centre - *tile) * (static_cast<float>(f) / 20));
      host.RunFrames(1);
    }
    backend.Render();
    // Three placed, and the last sound is the fourth one's pickup.
    const Engine::Json now = host.State();
    const auto& effects = now.Get("audio").Get("effects").Elements();
    dragging = now.GetInt("placed") == 3 && !effects.empty() && effects.back().AsString() == "pickup";
    int step = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      const float dx = static_cast<float>((step++ % 16) - 8);
      host.PointerMove(0, centre + Engine::Vector2{dx * 3, dx * 2});
      host.RunFrames(1);
      backend.Render();
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    host.PointerUp(0);
    host.RunFrames(1);
  });
  if (status != 0 || !dragging || frameMs.empty()) {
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
