#pragma once

namespace Sticker {

// The hearts of a level played with lives (hard levels and the reverse mechanic), as the
// level drives them. The view calls the level's OnLose itself once the last heart's shake
// has played, so the loss is seen before anything else happens.
class LivesView {
 public:
  // Shown with three full hearts, or hidden for a level without lives.
  virtual void Reset(bool shown) = 0;
  virtual int Count() const = 0;
  // A wrong move: one heart empties; nothing when none is left.
  virtual void LoseLife() = 0;
  // A revive: one heart fills again.
  virtual void RestoreLife() = 0;

 protected:
  ~LivesView() = default;
};

}  // namespace Sticker
