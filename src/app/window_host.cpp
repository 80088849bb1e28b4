#include "app/window_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/headless_host.h"
#include "engine/core/world.h"
#include "engine/host/event_pump.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/backend/window_backend.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "platform/manual_clock.h"

namespace App {

using Engine::Vector2;
using Clock = std::chrono::steady_clock;

WindowHost::WindowHost(const Options& options, Platform::ManualClock& clock, std::function<void(float)> frame)
    : options_(options), clock_(clock), frame_(std::move(frame)) {}

WindowHost::~WindowHost() = default;

bool WindowHost::Open(std::string* error) {
  Engine::WindowOptions wo;
  wo.width = options_.width;
  wo.height = options_.height;
  window_ = Engine::WindowBackend::Create(wo, error);
  if (!window_) return false;
  pump_ = std::make_unique<Engine::EventPump>(window_->windowId());
  Engine::Screen::SetSize(window_->width(), window_->height());
  return true;
}

bool WindowHost::Tick(float dt) {
  Engine::PumpResult r = pump_->Poll();
  if (r.quit) closed_ = true;
  if (r.pauseChanged) Engine::World::Get().SendApplicationPause(r.paused);
  if (window_->SyncSize()) Engine::Screen::SetSize(window_->width(), window_->height());
  frame_(dt);
  window_->RenderFrame();
  return !closed_;
}

void WindowHost::RunUntilClosed() {
  auto last = Clock::now();
  while (!closed_) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (!Tick(dt)) break;
  }
}

void WindowHost::RunFrames(int count) {
  for (int i = 0; i < count && !closed_; ++i) {
    auto start = Clock::now();
    Tick(Script::kFrame);
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
}

void WindowHost::PointerDown(int id, Vector2 at) {
  pointers_[id & 7] = at;
  Engine::Input::FeedPointerDown(id, at);
}

void WindowHost::PointerMove(int id, Vector2 to) {
  pointers_[id & 7] = to;
  Engine::Input::FeedPointerMove(id, to);
}

void WindowHost::PointerUp(int id) { Engine::Input::FeedPointerUp(id, pointers_[id & 7]); }

std::optional<Vector2> WindowHost::FindClickable(const std::string& name) {
  Engine::Canvas::ForceUpdateCanvases();
  auto found = Engine::EventSystem::Get().FindTopmostByName(name);
  if (!found.object) return std::nullopt;
  return found.screenCenter;
}

bool WindowHost::Screenshot(const std::string& file, std::string* error) {
  if (!IsSafeRelativePath(file)) {
    *error = "screenshot file '" + file + "' must be a plain name inside the output folder";
    return false;
  }
  std::filesystem::path path = std::filesystem::path(options_.outDir) / file;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  auto& pipeline = Engine::RenderPipeline::Instance();
  pipeline.Render(window_->target());
  auto pixels = pipeline.ReadPixels(window_->target());
  if (!pixels) {
    *error = "this window cannot be read back";
    return false;
  }
  return pixels->SavePNG(path, error);
}

void WindowHost::PrintState() { PrintStateLine(); }

void WindowHost::SetPaused(bool paused) { Engine::World::Get().SendApplicationPause(paused); }

void WindowHost::AdvanceClock(double seconds) { clock_.Advance(seconds); }

void WindowHost::Kill() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}

}  // namespace App
