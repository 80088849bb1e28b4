/*
 * Finds where tray pages start by scanning the placed flags, keeping no state.
 */
#include "board/model/tray_pages.h"

namespace Sticker {

int TrayPages::ResumeStart(const std::vector<bool>& filled, int pageSize) {
  int start = 0;
  for (int i = 0; i < static_cast<int>(filled.size()); ++i) {
    // With pages of 3 and the first four placed, start moves to 3 and the scan stops at 4. When
    // all are placed, the last page's start remains.
    if (pageSize > 0 && i % pageSize == 0) start = i;
    if (!filled[i]) break;
  }
  return start;
}

std::optional<int> TrayPages::NextPageStart(int lastShownIndex, int pageSize, const std::vector<bool>& filled,
                                            const std::vector<bool>& isBuild) {
  const int count = static_cast<int>(filled.size());
  int start = lastShownIndex + 1;
  while (true) {
    while (start < count && isBuild[start]) ++start;
    // A page size below 1 would leave end at start and loop forever.
    if (start >= count || pageSize < 1) return std::nullopt;
    // A page ends early at the end of the list or at a build sticker.
    int end = start;
    while (end < count && end - start < pageSize && !isBuild[end]) {
      if (!filled[end]) return start;
      ++end;
    }
    start = end;
  }
}

}  // namespace Sticker
