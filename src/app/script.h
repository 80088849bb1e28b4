#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/keyboard.h"
#include "engine/json/json.h"

namespace App {

// What a script step can ask of the running game.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void RunFrames(int count) = 0;
  virtual void PointerDown(int id, Engine::Vector2 at) = 0;
  virtual void PointerMove(int id, Engine::Vector2 to) = 0;
  virtual void PointerUp(int id) = 0;
  virtual void KeyDown(Engine::KeyPress press) = 0;
  virtual void KeyUp(Engine::Key key) = 0;
  // Screen centre of the active, topmost UI object with this name.
  virtual std::optional<Engine::Vector2> FindClickable(const std::string& name) = 0;
  // Screen centres of the I-th visible tray tile (0 = leftmost) and of its sticker's slot.
  virtual std::optional<Engine::Vector2> TileScreenPosition(int tile) = 0;
  virtual std::optional<Engine::Vector2> SlotScreenPositionForTile(int tile) = 0;
  // Screen centre of the slot of sticker I (its index in the main book's list).
  virtual std::optional<Engine::Vector2> StickerScreenPosition(int sticker) = 0;
  // A point of sticker I's piece on the picture where a tap reaches it; nothing when the
  // sticker has no piece there.
  virtual std::optional<Engine::Vector2> PieceScreenPosition(int sticker) = 0;
  virtual bool Screenshot(const std::string& file, std::string* error) = 0;
  virtual void PrintState() = 0;
  // The state line's fields as they are now.
  virtual Engine::Json State() = 0;
  // At least the named fields as they are now (others may be left out or null), for a step
  // that waits on them every frame.
  virtual Engine::Json State(const std::vector<std::string>& fields) {
    (void)fields;
    return State();
  }
  // Presses the button with this label on the open alert dialog; false (with the reason)
  // when no dialog is open or it has no such button.
  virtual bool PressDialogButton(const std::string& label, std::string* why) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void AdvanceClock(double seconds) = 0;
  [[noreturn]] virtual void Kill() = 0;
  virtual void Quit() = 0;
  // The game asked to end (Ctrl+Q, the quit question answered): the script stops there.
  virtual bool QuitRequested() = 0;
};

struct ScriptResult {
  bool ok = true;
  bool quit = false;
  std::string message;
};

// A JSON array of steps run in order at fixed 1/60 s frames.
class Script {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static std::optional<Script> Load(const std::string& path, std::string* error);
  static std::optional<Script> Parse(const std::string& text, std::string* error);
  ScriptResult Run(ScriptHost& host) const;
  size_t size() const { return steps_.size(); }

 private:
  // The whole frames nearest to `seconds`; nothing when that is negative, not a number or
  // more frames than a count can hold.
  static std::optional<int> FramesFor(double seconds);
  // The most seconds a step can ask to wait.
  static double LongestWait();
  std::vector<Engine::Json> steps_;
};

}  // namespace App
