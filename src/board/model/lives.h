#pragma once

namespace Sticker {

// The lives of a level played with hearts: three at the start, one lost per wrong move, one
// given back by a revive.
class Lives {
 public:
  static constexpr int Max = 3;

  int Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  // One life goes; false, and nothing changes, when none is left.
  bool Lose();
  // One life comes back; false, and nothing changes, when all are there.
  bool Restore();
  void Reset() { count_ = Max; }

 private:
  int count_ = Max;
};

}  // namespace Sticker
