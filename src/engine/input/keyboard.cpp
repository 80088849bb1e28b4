/*
 * Gathers key presses and releases into a queue and turns them into state that stays fixed for a
 * whole frame. FeedDown and FeedUp only append; LatchFrame, run by the input-phase hook or by an
 * earlier direct call, moves the queue into the presses and the held keys. A release takes effect
 * one latch after it is seen, which is what keeps a quick tap visible as held.
 */
#include "engine/input/keyboard.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/module_hook.h"
#include "engine/core/time.h"

namespace Engine {

namespace {

ModuleHook gHook;

constexpr std::array<std::pair<Key, std::string_view>, 11> kNames = {{{Key::Escape, "Escape"},
                                                                      {Key::Backspace, "Backspace"},
                                                                      {Key::Enter, "Enter"},
                                                                      {Key::F11, "F11"},
                                                                      {Key::Left, "Left"},
                                                                      {Key::Right, "Right"},
                                                                      {Key::Up, "Up"},
                                                                      {Key::Down, "Down"},
                                                                      {Key::Plus, "Plus"},
                                                                      {Key::Minus, "Minus"},
                                                                      {Key::Q, "Q"}}};

}  // namespace

// Peels modifiers off the front until no separator is left, then looks the rest up whole. "Ctrl+Q"
// sets ctrl and leaves "Q"; a repeated modifier such as "Ctrl+Ctrl+Q" is refused.
std::optional<KeyPress> KeyPress::Parse(std::string_view name) {
  KeyPress press;
  for (;;) {
    const size_t plus = name.find('+');
    // A '+' at the very end is not a separator, so "Ctrl+" stays whole and then matches no key
    // name.
    if (plus == std::string_view::npos || plus + 1 == name.size()) break;
    const std::string_view mod = name.substr(0, plus);
    if (mod == "Ctrl" && !press.ctrl) press.ctrl = true;
    else if (mod == "Alt" && !press.alt) press.alt = true;
    else if (mod == "Shift" && !press.shift) press.shift = true;
    else return std::nullopt;
    name.remove_prefix(plus + 1);
  }
  for (const auto& [key, text] : kNames)
    if (text == name) {
      press.key = key;
      return press;
    }
  return std::nullopt;
}

std::string KeyPress::Name() const {
  std::string name;
  if (ctrl) name += "Ctrl+";
  if (alt) name += "Alt+";
  if (shift) name += "Shift+";
  for (const auto& [k, text] : kNames)
    if (k == key) return name.append(text);
  return name.append("Unknown");
}

void Keyboard::EnsureHooked() {
  // When Ensure returns true the frame mark is cleared, so the next latch runs even if the frame
  // number has not moved on.
  if (gHook.Ensure(FramePhase::Input, [] { LatchFrame(); })) latchedFrame_ = -1;
}

void Keyboard::FeedDown(KeyPress press) {
  EnsureHooked();
  queue_.push_back({press, true});
}

void Keyboard::FeedUp(Key key) {
  EnsureHooked();
  queue_.push_back({{key}, false});
}

// Shift is not compared, so Shift+Q counts as Q too.
bool Keyboard::WasPressed(Key key, bool ctrl, bool alt) {
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const KeyPress& p) { return p.key == key && p.ctrl == ctrl && p.alt == alt; });
}

bool Keyboard::IsHeld(Key key) { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

void Keyboard::LatchFrame() {
  EnsureHooked();
  const int64_t frame = Time::frameCount();
  // A second call in the same frame must stop here, or it would clear presses that readers have
  // yet to see.
  if (frame == latchedFrame_) return;
  latchedFrame_ = frame;
  presses_.clear();
  // Last latch's releases are applied before the new events, so that a fresh press of the same key
  // can hold it again.
  for (Key key : releasing_) std::erase(held_, key);
  releasing_.clear();
  for (const Raw& e : queue_) {
    if (e.press.key == Key::Unknown) continue;
    if (e.down) {
      presses_.push_back(e.press);
      if (!IsHeld(e.press.key)) held_.push_back(e.press.key);
      // For down, up, down in one batch, the last press withdraws the pending release and the key
      // stays held.
      std::erase(releasing_, e.press.key);
    } else if (IsHeld(e.press.key)) {
      releasing_.push_back(e.press.key);
    }
  }
  queue_.clear();
}

void Keyboard::Reset() {
  queue_.clear();
  presses_.clear();
  held_.clear();
  releasing_.clear();
  latchedFrame_ = -1;
  EnsureHooked();
}

}  // namespace Engine
