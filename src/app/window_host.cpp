/*
 * Runs the game in a real window: it takes in events and size changes, calls the game's frame
 * function and draws. Tick is the single step shared by RunUntilClosed, which follows real time
 * and rests when nothing moves, and RunFrames, which steps at a fixed rate. Open must succeed
 * first, since it creates the window and the event pump they use. closed_ stops both loops,
 * whether the window or the game asked for the end.
 */
#include "app/window_host.h"

#include <chrono>
#include <thread>

#include "app/window_icon.h"
#include "engine/host/event_pump.h"
#include "engine/input/screen.h"
#include "engine/motion.h"
#include "engine/render/backend/window_backend.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/texture.h"
#include "platform/preferences.h"

namespace App {

using Clock = std::chrono::steady_clock;

namespace {
// A warm paper shade, a little deeper than the pages, so the book stands out from the bars.
constexpr Engine::Color kBars = Engine::Color::FromRGBA8(0xe6, 0xdf, 0xd3);
constexpr int kIconSize = 64;
// While minimised, how long to sleep between looks at the event queue.
constexpr int kHiddenWaitMs = 250;
}  // namespace

WindowHost::WindowHost(const Options& options, Platform::ManualClock& clock, GameProbes probes,
                       Platform::Preferences* preferences, std::function<void(float)> frame)
    : HostBase(clock, std::move(probes)), options_(options), preferences_(preferences), frame_(std::move(frame)) {}

WindowHost::~WindowHost() = default;

bool WindowHost::Open(std::string* error) {
  Engine::WindowOptions wo;
  wo.title = "Sticker Book";
  // The game keeps a portrait shape whatever the window's.
  if (options_.height >= options_.width) {
    wo.aspectWidth = options_.width;
    wo.aspectHeight = options_.height;
  }
  if (options_.sizeGiven) {
    wo.width = options_.width;
    wo.height = options_.height;
  } else if (preferences_ && preferences_->HasKey(kPlacementKeys[2])) {
    // The keys hold x, y, width and height, in the order RememberPlacement writes them. A stored
    // width is the sign that a placement exists, and an empty rectangle is ignored.
    Engine::RectInt r{preferences_->GetInt(kPlacementKeys[0], 0), preferences_->GetInt(kPlacementKeys[1], 0),
                      preferences_->GetInt(kPlacementKeys[2], 0), preferences_->GetInt(kPlacementKeys[3], 0)};
    if (!r.empty()) wo.remembered = r;
  }
  if (preferences_) wo.fullscreen = preferences_->GetInt(kFullscreenKey, 0) != 0;
  wo.barColor = kBars;
  window_ = Engine::WindowBackend::Create(wo, error);
  if (!window_) return false;
  window_->SetIcon(*WindowIcon::Draw(kIconSize));
  // The pump needs the window's id, and SyncScreen needs both the window and the pump, so this
  // order has to hold.
  pump_ = std::make_unique<Engine::EventPump>(window_->windowId());
  SyncScreen();
  return true;
}

// The game is told the size of its box, not of the whole window, and the pump gets the same box's
// corner, so that pointer positions and picture agree. Both must change together.
void WindowHost::SyncScreen() {
  window_->SyncSize();
  const Engine::RectInt box = window_->box();
  Engine::Screen::SetSize(box.width, box.height);
  const Engine::Vector2 scale = window_->pixelScale();
  Engine::Screen::SetDpi(Engine::Screen::kDesktopDpi * scale.y);
  pump_->SetMapping(scale, {static_cast<float>(box.x), static_cast<float>(box.y)});
}

void WindowHost::RememberPlacement() {
  if (!preferences_ || !window_) return;
  const Engine::RectInt r = window_->windowedPlacement();
  const int values[4] = {r.x, r.y, r.width, r.height};
  for (int i = 0; i < 4; ++i) preferences_->SetInt(kPlacementKeys[i], values[i]);
  preferences_->SetInt(kFullscreenKey, window_->fullscreen() ? 1 : 0);
}

// Events and size come first so that the frame function works with this tick's input, and drawing
// comes last so that it shows the result. After a quit event the frame function still runs once
// more before false is returned.
bool WindowHost::Tick(float dt, bool draw) {
  Engine::PumpResult r = pump_->Poll();
  if (r.quit) closed_ = true;
  if (r.pauseChanged) SetPaused(r.paused);
  if (r.toggleFullscreen) window_->ToggleFullscreen();
  // Kept in a member because RunUntilClosed reads it after the call.
  exposed_ = r.activity || r.exposed || r.toggleFullscreen;
  SyncScreen();
  frame_(dt);
  if (QuitRequested()) closed_ = true;
  if (!pump_->hidden() && (draw || exposed_)) window_->RenderFrame();
  return !closed_;
}

void WindowHost::RunUntilClosed() {
  // The lower limit of 1 prevents a division by zero; 60 Hz gives 16666 microseconds.
  const auto refresh = std::chrono::microseconds(1000000 / std::max(window_->refreshRate(), 1));
  auto last = Clock::now();
  auto drawn = last;
  // Starts as true so that the first pass draws before any motion has been seen.
  bool moved = true;
  while (!closed_) {
    const auto start = Clock::now();
    const float dt = std::chrono::duration<float>(start - last).count();
    last = start;
    // A still frame looks like the last one drawn; the frame after motion stops is drawn
    // still, so the picture settles where it ended.
    const bool draw = moved || start - drawn >= std::chrono::seconds(1);
    if (!Tick(dt, draw)) break;
    if (draw || exposed_) drawn = start;
    // Read after the tick, so it decides whether the next pass draws and how this one waits.
    moved = Engine::Motion::Any();
    if (pump_->hidden()) {
      // Nothing to show: no frames until the window comes back, and no catching up after.
      while (pump_->hidden() && !closed_) {
        Engine::EventPump::WaitForEvents(kHiddenWaitMs);
        Engine::PumpResult r = pump_->Poll();
        if (r.quit) closed_ = true;
        if (r.pauseChanged) SetPaused(r.paused);
      }
      last = Clock::now();
    } else if (!moved) {
      // With nothing moving, waiting for events replaces frame pacing; the time limit keeps the
      // frame function running meanwhile.
      Engine::EventPump::WaitForEvents(1000 / kIdleRate);
    } else if (!window_->vsyncHonoured()) {
      // Without working vsync nothing else paces a moving picture. Counting from the start of the
      // pass takes the work already done into account.
      std::this_thread::sleep_until(start + refresh);
    }
  }
  RememberPlacement();
}

// Passes a fixed dt, so the game's steps do not depend on the machine's speed, while the sleep
// keeps them near real time. Closing the window ends it early, with fewer frames than asked for.
void WindowHost::RunFrames(int count) {
  for (int i = 0; i < count && !closed_; ++i) {
    auto start = Clock::now();
    Tick(Script::kFrame);
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
}

bool WindowHost::Screenshot(const std::string& file, std::string* error) {
  auto path = ScreenshotPath(options_.outDir, file, error);
  if (!path) return false;
  auto& pipeline = Engine::RenderPipeline::Instance();
  // Renders anew, because Tick may have skipped drawing the latest frame.
  pipeline.Render(window_->target());
  auto pixels = pipeline.ReadPixels(window_->target());
  if (!pixels) {
    *error = "this window cannot be read back";
    return false;
  }
  pixels->MakeOpaque();
  return pixels->SavePNG(*path, error);
}

}  // namespace App
