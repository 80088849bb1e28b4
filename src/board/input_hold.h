#pragma once

namespace Sticker {

// The services' full-screen input blocker as one sequence of the level holds it: asking for
// what is already so changes nothing, so a sequence can let go on every way out.
class InputHold {
 public:
  void Set(bool held);
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace Sticker
