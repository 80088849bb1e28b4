#include "app/headless_host.h"

#include <cstdio>
#include <cstdlib>

#include "engine/debug/state_report.h"
#include "engine/input/input.h"
#include "engine/render/backend/headless_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "platform/manual_clock.h"

namespace App {

using Engine::Vector2;

HeadlessHost::HeadlessHost(Engine::HeadlessBackend& backend, Platform::ManualClock& clock,
                           std::filesystem::path outDir, std::function<void(float)> frame,
                           std::function<void(bool)> pause)
    : backend_(backend), clock_(clock), outDir_(std::move(outDir)), frame_(std::move(frame)), pause_(std::move(pause)) {}

void HeadlessHost::RunFrames(int count) {
  for (int i = 0; i < count; ++i) frame_(Script::kFrame);
}

void HeadlessHost::PointerDown(int id, Vector2 at) {
  pointers_[id & 7] = at;
  Engine::Input::FeedPointerDown(id, at);
}

void HeadlessHost::PointerMove(int id, Vector2 to) {
  pointers_[id & 7] = to;
  Engine::Input::FeedPointerMove(id, to);
}

void HeadlessHost::PointerUp(int id) { Engine::Input::FeedPointerUp(id, pointers_[id & 7]); }

std::optional<Vector2> HeadlessHost::FindClickable(const std::string& name) {
  Engine::Canvas::ForceUpdateCanvases();
  auto found = Engine::EventSystem::Get().FindTopmostByName(name);
  if (!found.object) return std::nullopt;
  return found.screenCenter;
}

bool IsSafeRelativePath(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
  std::filesystem::path p(file);
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}

bool HeadlessHost::Screenshot(const std::string& file, std::string* error) {
  if (!IsSafeRelativePath(file)) {
    *error = "screenshot file '" + file + "' must be a plain name inside the output folder";
    return false;
  }
  std::filesystem::path path = outDir_ / file;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  backend_.Render();
  return backend_.SavePNG(path, error);
}

void PrintStateLine() {
  std::string line = Engine::StateReport::Get().Build().Dump();
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void HeadlessHost::PrintState() { PrintStateLine(); }

void HeadlessHost::SetPaused(bool paused) { pause_(paused); }

void HeadlessHost::AdvanceClock(double seconds) { clock_.Advance(seconds); }

void HeadlessHost::Kill() {
  // As when the system ends the app: nothing is saved, nothing more runs.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}

}  // namespace App
