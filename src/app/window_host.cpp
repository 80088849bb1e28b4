/*
 * Runs the game in a real window. Open must succeed before anything else here is used, since the
 * other calls rely on the window and the event pump it creates. Each tick takes in events, then
 * pause and size changes, then advances the game and draws, so a frame already sees the input that
 * came before it. Played freely, frames use measured time; under a script they use the fixed step.
 */
#include "app/window_host.h"

#include <chrono>
#include <thread>

#include "engine/host/event_pump.h"
#include "engine/input/screen.h"
#include "engine/render/backend/window_backend.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/texture.h"

namespace App {

using Clock = std::chrono::steady_clock;

WindowHost::WindowHost(const Options& options, Platform::ManualClock& clock, GameProbes probes,
                       std::function<void(float)> frame)
    : HostBase(clock, std::move(probes)), options_(options), frame_(std::move(frame)) {}

WindowHost::~WindowHost() = default;

bool WindowHost::Open(std::string* error) {
  Engine::WindowOptions wo;
  wo.width = options_.width;
  wo.height = options_.height;
  window_ = Engine::WindowBackend::Create(wo, error);
  if (!window_) return false;
  pump_ = std::make_unique<Engine::EventPump>(window_->windowId());
  // Takes the size from the window itself, which may differ from the one asked for.
  Engine::Screen::SetSize(window_->width(), window_->height());
  return true;
}

bool WindowHost::Tick(float dt) {
  Engine::PumpResult r = pump_->Poll();
  // The current frame still runs and draws; the loops stop afterwards.
  if (r.quit) closed_ = true;
  if (r.pauseChanged) SetPaused(r.paused);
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
  // Closing the window cuts the count short, so a script may get fewer frames than it asked for.
  for (int i = 0; i < count && !closed_; ++i) {
    auto start = Clock::now();
    Tick(Script::kFrame);
    // Measured from the frame's start, so its work counts: after 5 ms of work it sleeps about 11.7
    // ms, and after a frame longer than 16.7 ms not at all.
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
}

bool WindowHost::Screenshot(const std::string& file, std::string* error) {
  auto path = ScreenshotPath(options_.outDir, file, error);
  if (!path) return false;
  auto& pipeline = Engine::RenderPipeline::Instance();
  // Draws the current state afresh, so the picture does not depend on what the last tick left in
  // the target.
  pipeline.Render(window_->target());
  auto pixels = pipeline.ReadPixels(window_->target());
  if (!pixels) {
    *error = "this window cannot be read back";
    return false;
  }
  return pixels->SavePNG(*path, error);
}

}  // namespace App
