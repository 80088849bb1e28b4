// Feeds arbitrary text to the runner's script reader and plays what it reads against a host
// that only counts: a hostile or mistyped script must be refused or played, never crash, and a
// failed step must say which step it was. A script that would play for very long is cut short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/script.h"

namespace {

// Ends a run from inside the host: a kill, or more frames than a fuzz input is worth.
struct Stop {};

class CountingHost : public App::ScriptHost {
 public:
  static constexpr int64_t kFrameBudget = 20000;

  void RunFrames(int count) override {
    if (count < 0) std::abort();
    frames_ += count;
    if (frames_ > kFrameBudget) throw Stop{};
  }
  void PointerDown(int, Engine::Vector2) override {}
  void PointerMove(int, Engine::Vector2) override {}
  void PointerUp(int) override {}
  void KeyDown(Engine::KeyPress) override {}
  void KeyUp(Engine::Key) override {}
  std::optional<Engine::Vector2> FindClickable(const std::string& name) override {
    if (name.size() % 2) return std::nullopt;
    return Engine::Vector2{1, 2};
  }
  std::optional<Engine::Vector2> TileScreenPosition(int tile) override { return Somewhere(tile); }
  std::optional<Engine::Vector2> SlotScreenPositionForTile(int tile) override { return Somewhere(tile + 1); }
  std::optional<Engine::Vector2> StickerScreenPosition(int sticker) override { return Somewhere(sticker); }
  std::optional<Engine::Vector2> PieceScreenPosition(int sticker) override { return Somewhere(sticker + 2); }
  bool Screenshot(const std::string& file, std::string* error) override {
    if (file.size() % 2) return true;
    *error = "refused";
    return false;
  }
  void PrintState() override {}
  Engine::Json State() override { return Engine::Json::Object({{"frames", frames_}}); }
  bool PressDialogButton(const std::string& label, std::string* why) override {
    if (label == "OK") return true;
    *why = "no such button";
    return false;
  }
  void SetPaused(bool) override {}
  void AdvanceClock(double) override {}
  [[noreturn]] void Kill() override { throw Stop{}; }
  void Quit() override {}
  bool QuitRequested() override { return frames_ % 7 == 3; }

 private:
  static std::optional<Engine::Vector2> Somewhere(int index) {
    if (index % 3 == 0) return std::nullopt;
    return Engine::Vector2{static_cast<float>(index), 0};
  }
  int64_t frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = App::Script::Parse(text, &error);
  if (!script) {
    if (error.empty()) std::abort();
    return 0;
  }
  CountingHost host;
  try {
    const App::ScriptResult result = script->Run(host);
    if (!result.ok && !result.message.starts_with("step ")) std::abort();
  } catch (const Stop&) {
  }
  return 0;
}
