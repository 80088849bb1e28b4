#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/event.h"

namespace Engine {

class Button;

// Who answers the back key (Esc, Backspace, a phone's back button): a popup while it is
// open, the screen under it otherwise. The newest live entry is asked first; it answers
// true when it dealt with the key (closing itself, or keeping it because it cannot close
// yet) and false to pass it to the entry beneath. An entry lasts as long as its
// subscription.
class BackStack {
 public:
  static BackStack& Get();

  [[nodiscard]] Subscription Push(std::function<bool()> onBack);
  // True when an entry dealt with it.
  bool Back();
  // Presses the button as a finger would (sound and all), when it is on screen and can be
  // pressed; false otherwise.
  static bool Click(Button* button);
  size_t size() const { return entries_.size(); }
  void Reset() { entries_.clear(); }

 private:
  struct Entry {
    uint64_t id;
    std::function<bool()> onBack;
  };
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
};

}  // namespace Engine
