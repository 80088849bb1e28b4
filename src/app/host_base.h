#pragma once
#include <filesystem>
#include <functional>
#include <optional>

#include "app/script.h"

namespace Platform {
class ManualClock;
}

namespace App {

// What the runner asks of the game: where tray tiles and their slots are for scripts, and
// what to do when the app goes to the background or comes back.
struct GameProbes {
  std::function<std::optional<Engine::Vector2>(int)> tile;
  std::function<std::optional<Engine::Vector2>(int)> slotForTile;
  std::function<std::optional<Engine::Vector2>(int)> sticker;
  std::function<std::optional<Engine::Vector2>(int)> piece;
  std::function<void(bool paused)> pause;
  std::function<bool()> quitRequested;
};

// What the window and the headless runner share: the pointer, UI lookup, the state line,
// the wall clock and ending the process.
class HostBase : public ScriptHost {
 public:
  HostBase(Platform::ManualClock& clock, GameProbes probes) : clock_(clock), probes_(std::move(probes)) {}
  void PointerDown(int id, Engine::Vector2 at) override;
  void PointerMove(int id, Engine::Vector2 to) override;
  void PointerUp(int id) override;
  void KeyDown(Engine::KeyPress press) override;
  void KeyUp(Engine::Key key) override;
  bool QuitRequested() override { return probes_.quitRequested && probes_.quitRequested(); }
  std::optional<Engine::Vector2> FindClickable(const std::string& name) override;
  std::optional<Engine::Vector2> TileScreenPosition(int tile) override;
  std::optional<Engine::Vector2> SlotScreenPositionForTile(int tile) override;
  std::optional<Engine::Vector2> StickerScreenPosition(int sticker) override;
  std::optional<Engine::Vector2> PieceScreenPosition(int sticker) override;
  void PrintState() override;
  Engine::Json State() override;
  Engine::Json State(const std::vector<std::string>& fields) override;
  bool PressDialogButton(const std::string& label, std::string* why) override;
  void SetPaused(bool paused) override;
  void AdvanceClock(double seconds) override;
  [[noreturn]] void Kill() override;

 private:
  Platform::ManualClock& clock_;
  GameProbes probes_;
  Engine::Vector2 pointers_[8];
};

// A screenshot name must stay inside the output folder.
bool IsSafeRelativePath(const std::string& file);
// Where a screenshot named `file` goes under `outDir` (folders made); nothing when the name
// would leave the folder.
std::optional<std::filesystem::path> ScreenshotPath(const std::filesystem::path& outDir, const std::string& file,
                                                    std::string* error);

}  // namespace App
