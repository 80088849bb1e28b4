#pragma once
#include <functional>
#include <memory>

#include "app/host_base.h"
#include "app/options.h"

namespace Engine {
class WindowBackend;
class EventPump;
}  // namespace Engine

namespace Platform {
class Preferences;
}

namespace App {

// The game in a desktop window: real frame times, mouse, touch and keys, and scripts played
// at their fixed 1/60 s steps in real time so a person can watch them.
//
// Pacing: a frame at most as often as the display refreshes (vsync does it where the
// renderer honours it, a sleep otherwise); at kIdleRate while nothing moves, woken at once
// by any input, and drawn then only when something may have changed (input came, the
// last frame moved, the window was uncovered) or once a second for clocks and
// countdowns; none at all while the window is minimised or hidden. The window's place,
// size and fullscreen are kept in the plain preferences for the next start.
class WindowHost : public HostBase {
 public:
  static constexpr int kIdleRate = 5;
  static constexpr const char* kPlacementKeys[4] = {"window_x", "window_y", "window_width", "window_height"};
  static constexpr const char* kFullscreenKey = "window_fullscreen";

  WindowHost(const Options& options, Platform::ManualClock& clock, GameProbes probes,
             Platform::Preferences* preferences, std::function<void(float)> frame);
  ~WindowHost() override;
  bool Open(std::string* error);
  void RunUntilClosed();
  // Writes the window's place into the preferences (the caller saves them).
  void RememberPlacement();

  void RunFrames(int count) override;
  bool Screenshot(const std::string& file, std::string* error) override;
  void Quit() override { closed_ = true; }

 private:
  // Events, then one frame of `dt` seconds, then draw it (when `draw` or the window asks);
  // false once the window was closed.
  bool Tick(float dt, bool draw = true);
  void SyncScreen();

  const Options& options_;
  Platform::Preferences* preferences_;
  std::function<void(float)> frame_;
  std::unique_ptr<Engine::WindowBackend> window_;
  std::unique_ptr<Engine::EventPump> pump_;
  bool closed_ = false;
  bool exposed_ = false;
};

}  // namespace App
