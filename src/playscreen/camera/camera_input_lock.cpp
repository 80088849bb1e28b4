/*
 * Keeps each owner at most once, compared by address alone, so one Release undoes any number of
 * Holds.
 */
#include "playscreen/camera/camera_input_lock.h"

#include <algorithm>

namespace Sticker {

void CameraInputLock::Hold(const void* owner) {
  if (!IsHeldBy(owner)) owners_.push_back(owner);
}

void CameraInputLock::Release(const void* owner) { std::erase(owners_, owner); }

bool CameraInputLock::IsHeldBy(const void* owner) const {
  return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

}  // namespace Sticker
