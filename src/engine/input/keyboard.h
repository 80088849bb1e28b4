#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The keys the game answers to; every other key arrives as Unknown and is ignored.
enum class Key { Unknown, Escape, Backspace, Enter, F11, Left, Right, Up, Down, Plus, Minus, Q };

// One press of a key with the modifiers held at the time. A key the system repeats while it
// is held arrives as more presses.
struct KeyPress {
  Key key = Key::Unknown;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;

  // "Escape", "Ctrl+Q", "Alt+Enter": modifiers first, joined by '+'; nothing for a name the
  // game has no key for.
  static std::optional<KeyPress> Parse(std::string_view name);
  std::string Name() const;
  bool operator==(const KeyPress&) const = default;
};

// The keyboard, latched once a frame like the pointer: the window (or a script) feeds
// presses as they arrive, and every reader in a frame sees the same presses.
class Keyboard {
 public:
  static void FeedDown(KeyPress press);
  static void FeedUp(Key key);

  // Presses latched this frame, in the order they came.
  static const std::vector<KeyPress>& presses() { return presses_; }
  // Pressed this frame with exactly these modifiers (Ctrl+Q is not a Q).
  static bool WasPressed(Key key, bool ctrl = false, bool alt = false);
  // Held down at this frame (pressed and not yet released).
  static bool IsHeld(Key key);
  // Something is held or waits for the next frame.
  static bool Busy() { return !held_.empty() || !queue_.empty(); }

  // Latches what arrived since the last frame; runs at the input phase, once a frame.
  static void LatchFrame();
  static void Reset();

 private:
  struct Raw {
    KeyPress press;
    bool down;
  };
  static void EnsureHooked();

  static inline std::vector<Raw> queue_;
  static inline std::vector<KeyPress> presses_;
  static inline std::vector<Key> held_;
  // Released keys wait a frame so a press and release between two frames is still held once.
  static inline std::vector<Key> releasing_;
  static inline int64_t latchedFrame_ = -1;
};

}  // namespace Engine
