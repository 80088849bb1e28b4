#pragma once
#include <functional>
#include <memory>

#include "app/options.h"
#include "app/script.h"

namespace Engine {
class WindowBackend;
class EventPump;
}  // namespace Engine
namespace Platform {
class ManualClock;
}

namespace App {

// The game in a desktop window: real frame times, mouse and touch input, and scripts
// played at their fixed 1/60 s steps in real time so a person can watch them.
class WindowHost : public ScriptHost {
 public:
  WindowHost(const Options& options, Platform::ManualClock& clock, std::function<void(float)> frame);
  ~WindowHost() override;
  bool Open(std::string* error);
  void RunUntilClosed();

  void RunFrames(int count) override;
  void PointerDown(int id, Engine::Vector2 at) override;
  void PointerMove(int id, Engine::Vector2 to) override;
  void PointerUp(int id) override;
  std::optional<Engine::Vector2> FindClickable(const std::string& name) override;
  bool Screenshot(const std::string& file, std::string* error) override;
  void PrintState() override;
  void SetPaused(bool paused) override;
  void AdvanceClock(double seconds) override;
  [[noreturn]] void Kill() override;
  void Quit() override { closed_ = true; }

 private:
  // One frame of `dt` seconds, then draw it; false once the window was closed.
  bool Tick(float dt);

  const Options& options_;
  Platform::ManualClock& clock_;
  std::function<void(float)> frame_;
  std::unique_ptr<Engine::WindowBackend> window_;
  std::unique_ptr<Engine::EventPump> pump_;
  bool closed_ = false;
  Engine::Vector2 pointers_[8];
};

}  // namespace App
