/*
 * Drives the game by calling the frame callback directly, with no waiting between frames, and
 * draws only when a screenshot is asked for.
 */
#include "app/headless_host.h"

#include "engine/render/backend/headless_backend.h"

namespace App {

HeadlessHost::HeadlessHost(Engine::HeadlessBackend& backend, Platform::ManualClock& clock, GameProbes probes,
                           std::filesystem::path outDir, std::function<void(float)> frame)
    : HostBase(clock, std::move(probes)), backend_(backend), outDir_(std::move(outDir)), frame_(std::move(frame)) {}

void HeadlessHost::RunFrames(int count) {
  for (int i = 0; i < count; ++i) frame_(Script::kFrame);
}

bool HeadlessHost::Screenshot(const std::string& file, std::string* error) {
  auto path = ScreenshotPath(outDir_, file, error);
  if (!path) return false;
  // Frames run here do not render, so the current state is drawn just before it is saved.
  backend_.Render();
  return backend_.SavePNG(*path, error);
}

}  // namespace App
