#pragma once
#include <filesystem>
#include <functional>

#include "app/script.h"

namespace Engine {
class HeadlessBackend;
}
namespace Platform {
class ManualClock;
}

namespace App {

// Runs script steps against the game without a window, at fixed 1/60 s frames.
class HeadlessHost : public ScriptHost {
 public:
  HeadlessHost(Engine::HeadlessBackend& backend, Platform::ManualClock& clock, std::filesystem::path outDir,
               std::function<void(float)> frame, std::function<void(bool)> pause);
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
  void Quit() override {}

 private:
  Engine::HeadlessBackend& backend_;
  Platform::ManualClock& clock_;
  std::filesystem::path outDir_;
  std::function<void(float)> frame_;
  std::function<void(bool)> pause_;
  Engine::Vector2 pointers_[8];
};

// A screenshot name must stay inside the output folder.
bool IsSafeRelativePath(const std::string& file);
void PrintStateLine();

}  // namespace App
