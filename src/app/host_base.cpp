/*
 * Carries out the script steps that need no window of their own. Pointer and key events are fed
 * into the engine's input, positions come from the game's probes or a lookup by name, and the
 * state line comes from the state report. Pointer positions are remembered between calls, so a
 * release needs only its id. The free functions at the end check a screenshot's name before it is
 * joined to the output folder.
 */
#include "app/host_base.h"

#include "platform/dialogs.h"
#include "platform/services.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/debug/state_report.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "platform/manual_clock.h"

namespace App {

using Engine::Vector2;

// The mask folds ids onto the eight remembered positions, so id 9 shares a place with id 1, while
// the engine still gets the full id. Pointers held at the same time need ids that differ in their
// low three bits.
void HostBase::PointerDown(int id, Vector2 at) {
  pointers_[id & 7] = at;
  Engine::Input::FeedPointerDown(id, at);
}

void HostBase::PointerMove(int id, Vector2 to) {
  pointers_[id & 7] = to;
  Engine::Input::FeedPointerMove(id, to);
}

void HostBase::PointerUp(int id) { Engine::Input::FeedPointerUp(id, pointers_[id & 7]); }

void HostBase::KeyDown(Engine::KeyPress press) { Engine::Keyboard::FeedDown(press); }

void HostBase::KeyUp(Engine::Key key) { Engine::Keyboard::FeedUp(key); }

std::optional<Vector2> HostBase::FindClickable(const std::string& name) {
  Engine::Canvas::ForceUpdateCanvases();
  auto found = Engine::EventSystem::Get().FindTopmostByName(name);
  if (!found.object) return std::nullopt;
  return found.screenCenter;
}

std::optional<Vector2> HostBase::TileScreenPosition(int tile) {
  // Calling an empty std::function throws, so a probe that was not supplied counts as no position.
  // The other probes are treated alike.
  return probes_.tile ? probes_.tile(tile) : std::nullopt;
}

std::optional<Vector2> HostBase::SlotScreenPositionForTile(int tile) {
  return probes_.slotForTile ? probes_.slotForTile(tile) : std::nullopt;
}

std::optional<Vector2> HostBase::StickerScreenPosition(int sticker) {
  return probes_.sticker ? probes_.sticker(sticker) : std::nullopt;
}

std::optional<Vector2> HostBase::PieceScreenPosition(int sticker) {
  return probes_.piece ? probes_.piece(sticker) : std::nullopt;
}

void HostBase::PrintState() {
  std::string line = Engine::StateReport::Get().Build().Dump();
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Output to a pipe is usually buffered, so the flush lets a reader waiting for this line have it
  // at once.
  std::fflush(stdout);
}

Engine::Json HostBase::State() { return Engine::StateReport::Get().Build(); }

Engine::Json HostBase::State(const std::vector<std::string>& fields) { return Engine::StateReport::Get().Build(fields); }

// The reason is written only on failure, and why must not be null.
bool HostBase::PressDialogButton(const std::string& label, std::string* why) {
  auto* dialogs = Platform::Services::Get().dialogs;
  const auto* open = dialogs ? dialogs->Current() : nullptr;
  if (!open) {
    *why = "no dialog is open";
    return false;
  }
  if (!dialogs->Press(label)) {
    *why = "the dialog \"" + open->title + "\" has no button \"" + label + "\"";
    return false;
  }
  return true;
}

void HostBase::SetPaused(bool paused) {
  if (probes_.pause) probes_.pause(paused);
}

void HostBase::AdvanceClock(double seconds) { clock_.Advance(seconds); }

void HostBase::Kill() {
  // As when the system ends the app: nothing is saved, nothing more runs.
  std::fflush(stdout);
  std::fflush(stderr);
  // std::_Exit runs no destructors or atexit handlers and need not flush streams, hence the two
  // flushes before it.
  std::_Exit(0);
}

// Subfolders are allowed, so "shots/a.png" passes. Any "." or ".." part is refused, even in
// "a/../b.png", which would end up inside the folder.
bool IsSafeRelativePath(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(file))
    if (part == ".." || part == ".") return false;
  return true;
}

std::optional<std::filesystem::path> ScreenshotPath(const std::filesystem::path& outDir, const std::string& file,
                                                    std::string* error) {
  if (!IsSafeRelativePath(file)) {
    *error = "screenshot file '" + file + "' must be a plain name inside the output folder";
    return std::nullopt;
  }
  std::filesystem::path path = outDir / file;
  std::error_code ec;
  // With an error_code this does not throw; the path is returned whether or not the folders could
  // be made.
  std::filesystem::create_directories(path.parent_path(), ec);
  return path;
}

}  // namespace App
