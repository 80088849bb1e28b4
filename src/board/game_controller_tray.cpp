/*
 * Decides which stickers the tray offers, in two ways. SpawnStickersUI shows a page starting at
 * startStickerIndex_, and HandleSpawnStickersUI moves to another page once the current one is
 * filled. SpawnStickersUIImmediate instead refills single tiles from the running cursor
 * currentStickerSpawnIndex_, and SortStickerUI then puts the row in order. Build stickers are
 * never given a tile.
 */
#include <algorithm>

#include "board/game_controller.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "board/model/tray_pages.h"
#include "board/ports/tray_tile.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Sticker {

// The index must be valid for StickerSets(); it is not checked here. A set's own tray object takes
// precedence over its outline picture.
void GameController::InitializeTile(TrayTile& tile, int stickerIndex) {
  const Items::StickerSet& set = StickerSets()[stickerIndex];
  if (set.customStickerUI)
    tile.InitializeWithCustomStickerUI(set.customStickerUI, set.color, stickerIndex);
  else
    tile.Initialize(set.outline, set.color, stickerIndex);
}

// Compares the tile's own index, because SortStickerUI changes the places in the list.
TrayTile* GameController::TileAt(int stickerUIIndex) const {
  for (TrayTile* tile : stickerUIList_)
    if (tile->StickerUIIndex() == stickerUIIndex) return tile;
  return nullptr;
}

void GameController::SpawnStickersUI() {
  const int tiles = std::min(maxSpawnCount, static_cast<int>(stickerUIList_.size()));
  // Clearing comes before the early return, so a finished level is left with an empty tray.
  for (int k = 0; k < tiles; ++k) stickerUIList_[k]->ResetUI();
  pageTileCount_ = 0;
  if (isFinished_ || maxSpawnCount < 1) return;
  int idx = startStickerIndex_;
  for (int k = 0; k < tiles; ++k) {
    while (idx < StickerCount() && IsBuildSticker(idx)) ++idx;
    if (idx >= StickerCount()) break;
    TrayTile* tile = stickerUIList_[k];
    InitializeTile(*tile, idx);
    // A placed sticker keeps its tile on the page, hidden, so the page always covers the same
    // stickers and pageTileCount_ includes it.
    if (IsSlotFilled(idx)) {
      tile->SetIsFilled();
      tile->Hide();
    } else {
      tile->Show();
    }
    ++pageTileCount_;
    ++idx;
  }
}

void GameController::HandleSpawnStickersUI() {
  // Without this check an empty page would count as completed, and the last-tile lookup below
  // would use index -1.
  if (pageTileCount_ < 1) return;
  for (int k = 0; k < pageTileCount_; ++k)
    if (!IsSlotFilled(stickerUIList_[k]->StickerIndex())) return;
  std::vector<bool> filled, build;
  for (int i = 0; i < StickerCount(); ++i) {
    filled.push_back(IsSlotFilled(i));
    build.push_back(IsBuildSticker(i));
  }
  auto next = TrayPages::NextPageStart(stickerUIList_[pageTileCount_ - 1]->StickerIndex(), maxSpawnCount, filled, build);
  // No page with a sticker left to place: the tray stays as it is.
  if (!next) return;
  startStickerIndex_ = *next;
  SpawnStickersUI();
}

void GameController::SpawnStickersUIImmediate(bool first) {
  const int count = StickerCount();
  if (first) {
    for (TrayTile* tile : stickerUIList_) {
      tile->ResetUI();
      while (currentStickerSpawnIndex_ < count && IsSlotFilled(currentStickerSpawnIndex_)) ++currentStickerSpawnIndex_;
      if (currentStickerSpawnIndex_ >= count || IsBuildSticker(currentStickerSpawnIndex_)) continue;
      InitializeTile(*tile, currentStickerSpawnIndex_);
      tile->Show();
      ++currentStickerSpawnIndex_;
    }
    return;
  }
  // Filled tiles are ignored, since they still carry the index of the sticker that was placed from
  // them.
  auto shownByUnfilledTile = [this](int stickerIndex) {
    return std::any_of(stickerUIList_.begin(), stickerUIList_.end(), [stickerIndex](const TrayTile* t) {
      return !t->IsFilled() && t->StickerIndex() == stickerIndex;
    });
  };
  // Moves the cursor to the next sticker that is neither placed nor on offer, then hands stickers
  // to the filled tiles in one go.
  while (true) {
    if (currentStickerSpawnIndex_ >= count) {
      // Nothing is left to offer. Unfilled tiles that are not shown are marked filled, so the sort
      // moves them behind the live ones and resets them.
      for (TrayTile* tile : stickerUIList_)
        if (!tile->IsFilled() && !tile->ShownInBoardUI()) tile->SetIsFilled();
      SortStickerUI();
      return;
    }
    if (!IsSlotFilled(currentStickerSpawnIndex_) && !shownByUnfilledTile(currentStickerSpawnIndex_)) {
      for (TrayTile* tile : stickerUIList_) {
        if (!tile->IsFilled()) continue;
        // Never offer a sticker that is already on the picture.
        while (currentStickerSpawnIndex_ < count && IsSlotFilled(currentStickerSpawnIndex_)) ++currentStickerSpawnIndex_;
        if (currentStickerSpawnIndex_ < count && !IsBuildSticker(currentStickerSpawnIndex_)) {
          InitializeTile(*tile, currentStickerSpawnIndex_);
          tile->Show();
        }
        // The cursor can run past the end: with 10 stickers, a cursor at 10 and two filled tiles,
        // it stops at 12. Tests against count therefore use < and >=.
        ++currentStickerSpawnIndex_;
      }
      SortStickerUI();
      return;
    }
    ++currentStickerSpawnIndex_;
  }
}

// Unfilled tiles come first, by sticker index, and filled ones last: filled 2, unfilled 9,
// unfilled 4 becomes 4, 9, 2. Each tile is then told its new place, and the filled ones are reset.
void GameController::SortStickerUI() {
  std::stable_sort(stickerUIList_.begin(), stickerUIList_.end(), [](const TrayTile* a, const TrayTile* b) {
    if (a->IsFilled() != b->IsFilled()) return !a->IsFilled();
    return a->StickerIndex() < b->StickerIndex();
  });
  for (size_t k = 0; k < stickerUIList_.size(); ++k) {
    TrayTile* tile = stickerUIList_[k];
    tile->SetRowOrder(static_cast<int>(k));
    // A tile beyond the known row positions keeps the position it has.
    if (k < tileRowPositions_.size()) tile->SetRowPosition(tileRowPositions_[k]);
    tile->UpdateUIIndex();
    if (tile->IsFilled()) tile->ResetUI();
  }
}

}  // namespace Sticker
