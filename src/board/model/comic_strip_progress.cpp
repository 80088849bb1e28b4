/*
 * Tracks when one panel opens and when its slots are full, reporting each change once.
 */
#include "board/model/comic_strip_progress.h"

#include <algorithm>

namespace Sticker {

std::string ComicStripProgress::ProgressText(int placed) const {
  return std::to_string(placed) + "/" + std::to_string(unlockAt_);
}

float ComicStripProgress::BarValue(int placed) const {
  // Avoids dividing by zero. With a count of 4, 3 placements give 0.75 and 5 are clamped to 1.
  if (unlockAt_ <= 0) return 1;
  return std::clamp(static_cast<float>(placed) / static_cast<float>(unlockAt_), 0.0f, 1.0f);
}

bool ComicStripProgress::Unlock(int placed) {
  if (isUnlocked_ || placed < unlockAt_) return false;
  isUnlocked_ = true;
  return true;
}

bool ComicStripProgress::Fill() {
  if (IsComplete()) return false;
  ++filled_;
  return IsComplete();
}

}  // namespace Sticker
