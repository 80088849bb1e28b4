/*
 * Holds which stickers are placed and in what order, with play and resume both going through
 * Apply.
 */
#include "board/model/board_state.h"

#include <algorithm>
#include <utility>

#include "board/model/level_info.h"

namespace Sticker {

// placed_ and buildCount_ are computed from isBuild_, so it must stay declared before them.
BoardState::BoardState(std::vector<bool> isBuildSticker)
    : isBuild_(std::move(isBuildSticker)),
      placed_(isBuild_.size(), false),
      buildCount_(static_cast<int>(std::count(isBuild_.begin(), isBuild_.end(), true))) {}

BoardState BoardState::Resume(std::vector<bool> isBuildSticker, const LevelInfo* saved) {
  BoardState state(std::move(isBuildSticker));
  // Build stickers go first, so a saved list naming one is refused as a repeat. Flags {true,
  // false, false} with saved {2, 0, 2, 7} keep only 2: one placed of two.
  for (int i = 0; i < state.StickerCount(); ++i)
    if (state.isBuild_[i]) state.Apply(BoardMove::Place(i));
  if (saved)
    for (int32_t i : saved->placedStickers) state.Apply(BoardMove::Place(i));
  return state;
}

bool BoardState::Apply(const BoardMove& move) {
  switch (move.kind) {
    case BoardMove::Kind::Place: {
      const int i = move.stickerIndex;
      if (i < 0 || i >= StickerCount() || placed_[i]) return false;
      placed_[i] = true;
      if (!isBuild_[i]) placedOrder_.push_back(i);
      return true;
    }
  }
  return false;
}

bool BoardState::IsBuildSticker(int stickerIndex) const {
  return stickerIndex >= 0 && stickerIndex < StickerCount() && isBuild_[stickerIndex];
}

bool BoardState::IsPlaced(int stickerIndex) const {
  return stickerIndex >= 0 && stickerIndex < StickerCount() && placed_[stickerIndex];
}

}  // namespace Sticker
