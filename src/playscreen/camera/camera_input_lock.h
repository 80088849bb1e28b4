#pragma once
#include <vector>

namespace Sticker {

// Who is holding the player's camera input off. Input is free only when nobody holds it, so
// one owner letting go never frees input another owner still holds.
class CameraInputLock {
 public:
  // Holding twice is holding once; releasing what one does not hold does nothing.
  void Hold(const void* owner);
  void Release(const void* owner);
  bool IsHeld() const { return !owners_.empty(); }
  bool IsHeldBy(const void* owner) const;

 private:
  std::vector<const void*> owners_;
};

}  // namespace Sticker
