#pragma once
#include <functional>
#include <memory>

#include "app/host_base.h"
#include "app/options.h"

namespace Engine {
class WindowBackend;
class EventPump;
}  // namespace Engine

namespace App {

// The game in a desktop window: real frame times, mouse and touch input, and scripts
// played at their fixed 1/60 s steps in real time so a person can watch them.
class WindowHost : public HostBase {
 public:
  WindowHost(const Options& options, Platform::ManualClock& clock, GameProbes probes,
             std::function<void(float)> frame);
  ~WindowHost() override;
  bool Open(std::string* error);
  void RunUntilClosed();

  void RunFrames(int count) override;
  bool Screenshot(const std::string& file, std::string* error) override;
  void Quit() override { closed_ = true; }

 private:
  // One frame of `dt` seconds, then draw it; false once the window was closed.
  bool Tick(float dt);

  const Options& options_;
  std::function<void(float)> frame_;
  std::unique_ptr<Engine::WindowBackend> window_;
  std::unique_ptr<Engine::EventPump> pump_;
  bool closed_ = false;
};

}  // namespace App
