#pragma once
// Shared by the benchmarks of a busy frame: the coral reef (the level with the most stickers)
// through the real game and its headless host, three stickers placed, optionally the compass
// on, and a fourth sticker lifted from the tray into the middle of the picture, the way a
// player lifts one. The game runs once per process (its scenes are singletons).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "app/app.h"
#include "app/options.h"
#include "app/script.h"
#include "engine/json/json.h"
#include "engine/render/backend/headless_backend.h"

namespace BusyLevel {

// Where the held sticker hovers while it is measured.
constexpr Engine::Vector2 kCentre{270, 560};

// A data folder and a script of its own, gone afterwards.
class Scratch {
 public:
  Scratch() {
    std::random_device entropy;
    dir_ = std::filesystem::temp_directory_path() /
           ("stickerbook-bench-busy-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// Plays the set-up, lifts the fourth sticker and calls `measure(host, backend)` with it in the
// hand; false when the level did not get there (three placed, the fourth's pickup heard, and
// the compass on when asked for, before and after the measurement).
template <class Measure>
bool Run(bool compass, Measure measure) {
  Scratch scratch;
  std::string steps = R"([{"op":"wait","s":0.5})";
  for (int i = 0; i < 3; ++i) steps += R"(,{"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6})";
  if (compass) steps += R"(,{"op":"click","name":"CompassButton"},{"op":"wait","s":0.4})";
  std::ofstream(scratch.dir() / "setup.json") << steps << "]";
  App::Options options;
  options.headless = true;
  options.dataDir = (scratch.dir() / "data").string();
  options.outDir = scratch.dir().string();
  options.script = (scratch.dir() / "setup.json").string();
  options.levelMode = "main";
  options.level = 6;
  options.now = "2026-03-01T09:00:00Z";
  App::Application app(options);
  bool ready = false;
  const int status = app.RunHeadlessSession([&](App::ScriptHost& host, Engine::HeadlessBackend& backend) {
    const auto tile = host.TileScreenPosition(0);
    if (!tile) return;
    host.PointerDown(0, *tile);
    host.RunFrames(1);
    for (int f = 1; f <= 20; ++f) {
      host.PointerMove(0, *tile + (kCentre - *tile) * (static_cast<float>(f) / 20));
      host.RunFrames(1);
    }
    const Engine::Json now = host.State();
    const auto& effects = now.Get("audio").Get("effects").Elements();
    ready = now.GetInt("placed") == 3 && (!compass || now.Get("compass").IsObject()) && !effects.empty() &&
            effects.back().AsString() == "pickup";
    measure(host, backend);
    ready = ready && (!compass || host.State().Get("compass").IsObject());
    host.PointerUp(0);
    host.RunFrames(1);
  });
  return status == 0 && ready;
}

// The held sticker a few pixels to one side or the other of the centre, step by step.
inline void Wiggle(App::ScriptHost& host, int step) {
  const float dx = static_cast<float>((step % 16) - 8);
  host.PointerMove(0, kCentre + Engine::Vector2{dx * 3, dx * 2});
}

}  // namespace BusyLevel
