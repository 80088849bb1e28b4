#pragma once
#include <optional>
#include <vector>

namespace Sticker {

// The page arithmetic of a tray fed page by page: which sticker index a page starts at.
class TrayPages {
 public:
  // Start of the page holding the first unplaced sticker, counted in whole pages from 0.
  static int ResumeStart(const std::vector<bool>& filled, int pageSize);
  // Where the next page starts once every tile of the page ending at `lastShownIndex` is
  // placed: pages that are already placed are passed over, and so are build stickers, which
  // are placed from the start. Nothing when no page with an unplaced sticker is left.
  static std::optional<int> NextPageStart(int lastShownIndex, int pageSize, const std::vector<bool>& filled,
                                          const std::vector<bool>& isBuild);
};

}  // namespace Sticker
