#pragma once
#include <filesystem>
#include <functional>

#include "app/host_base.h"

namespace Engine {
class HeadlessBackend;
}

namespace App {

// Runs script steps against the game without a window, at fixed 1/60 s frames.
class HeadlessHost : public HostBase {
 public:
  HeadlessHost(Engine::HeadlessBackend& backend, Platform::ManualClock& clock, GameProbes probes,
               std::filesystem::path outDir, std::function<void(float)> frame);
  void RunFrames(int count) override;
  bool Screenshot(const std::string& file, std::string* error) override;
  void Quit() override {}

 private:
  Engine::HeadlessBackend& backend_;
  std::filesystem::path outDir_;
  std::function<void(float)> frame_;
};

}  // namespace App
