/*
 * Decides which stickers the tray's tiles show, in one of two ways. The paged tray starts with
 * SpawnPage at the start index, and HandlePagePlaced moves that index on and spawns again. The
 * immediate tray calls SpawnImmediate(true) once and SpawnImmediate(false) after placements, with
 * spawnIndex_ moving only forward and Sort closing each refill. Both dress a tile with
 * InitializeTile and then Offer. The tile list belongs to the tray and is held by reference, so
 * sorting reorders the owner's list too.
 */
#include "board/tray_feed.h"

#include <algorithm>

#include "board/items/sticker_set.h"
#include "board/model/tray_pages.h"
#include "board/ports/tray_tile.h"

namespace Sticker {

bool TrayFeed::IsBuildSticker(int stickerIndex) const {
  // A reversed picture starts whole: its build stickers are peeled like the others.
  if (IsReverse()) return false;
  const std::vector<Items::StickerSet>& sets = level_.stickerSets();
  return stickerIndex >= 0 && stickerIndex < static_cast<int>(sets.size()) && sets[stickerIndex].isBuildSticker;
}

int TrayFeed::StickerCount() const { return static_cast<int>(level_.stickerSets().size()); }

// The index is not checked here: callers pass one from 0 up to, but not including, StickerCount().
void TrayFeed::InitializeTile(TrayTile& tile, int stickerIndex) const {
  const Items::StickerSet& set = level_.stickerSets()[stickerIndex];
  if (set.customStickerUI)
    tile.InitializeWithCustomStickerUI(set.customStickerUI, set.color, stickerIndex);
  else
    tile.Initialize(set.outline, set.color, stickerIndex);
}

void TrayFeed::Offer(TrayTile& tile, int stickerIndex) const {
  if (!IsReverse()) {
    tile.Show();
    return;
  }
  tile.Hide();
  if (level_.offered) level_.offered(stickerIndex);
}

void TrayFeed::ShowDone(TrayTile& tile) const {
  tile.SetIsFilled();
  if (IsReverse())
    tile.Show();
  else
    tile.Hide();
}

TrayTile* TrayFeed::TileAt(int stickerUIIndex) const {
  for (TrayTile* tile : tiles_)
    if (tile->StickerUIIndex() == stickerUIIndex) return tile;
  return nullptr;
}

void TrayFeed::SpawnPage() {
  const int pageSize = level_.pageSize();
  // The row may have fewer tiles than a page asks for: a page size of 5 with 3 tiles shows 3.
  const int shown = std::min(pageSize, static_cast<int>(tiles_.size()));
  // Tiles are cleared before the finished check, so a finished level ends up with an empty page.
  for (int k = 0; k < shown; ++k) tiles_[k]->ResetUI();
  pageTileCount_ = 0;
  if (level_.isFinished() || pageSize < 1) return;
  int idx = startIndex_;
  // Build stickers are passed over without using a tile, while placed ones keep theirs. With
  // stickers 0 to 3, sticker 1 a build sticker and three tiles, the page shows 0, 2 and 3.
  for (int k = 0; k < shown; ++k) {
    while (idx < StickerCount() && IsBuildSticker(idx)) ++idx;
    if (idx >= StickerCount()) break;
    TrayTile* tile = tiles_[k];
    InitializeTile(*tile, idx);
    if (IsSlotFilled(idx))
      ShowDone(*tile);
    else
      Offer(*tile, idx);
    ++pageTileCount_;
    ++idx;
  }
}

void TrayFeed::HandlePagePlaced() {
  if (pageTileCount_ < 1) return;
  // Relies on the page still being the first pageTileCount_ tiles in the order SpawnPage filled
  // them. A short last page checks just its own tiles.
  for (int k = 0; k < pageTileCount_; ++k)
    if (!IsSlotFilled(tiles_[k]->StickerIndex())) return;
  std::vector<bool> filled, build;
  for (int i = 0; i < StickerCount(); ++i) {
    filled.push_back(IsSlotFilled(i));
    build.push_back(IsBuildSticker(i));
  }
  auto next = TrayPages::NextPageStart(tiles_[pageTileCount_ - 1]->StickerIndex(), level_.pageSize(), filled, build);
  // No page with a sticker left to place: the tray stays as it is.
  if (!next) return;
  startIndex_ = *next;
  SpawnPage();
}

void TrayFeed::SpawnImmediate(bool first) {
  const int count = StickerCount();
  if (first) {
    for (TrayTile* tile : tiles_) {
      tile->ResetUI();
      while (spawnIndex_ < count && IsSlotFilled(spawnIndex_)) ++spawnIndex_;
      if (spawnIndex_ >= count || IsBuildSticker(spawnIndex_)) continue;
      InitializeTile(*tile, spawnIndex_);
      Offer(*tile, spawnIndex_);
      ++spawnIndex_;
    }
    return;
  }
  // True for a sticker that already waits in a tile, so the refill does not offer it twice.
  auto shownByUnfilledTile = [this](int stickerIndex) {
    return std::any_of(tiles_.begin(), tiles_.end(), [stickerIndex](const TrayTile* t) {
      return !t->IsFilled() && t->StickerIndex() == stickerIndex;
    });
  };
  while (true) {
    if (spawnIndex_ >= count) {
      // No stickers are left to hand out. Marking the leftover tiles as filled makes Sort move
      // them to the end of the row and reset them.
      for (TrayTile* tile : tiles_)
        if (!tile->IsFilled() && !tile->ShownInBoardUI()) tile->SetIsFilled();
      Sort();
      return;
    }
    if (!IsSlotFilled(spawnIndex_) && !shownByUnfilledTile(spawnIndex_)) {
      // One call refills each filled tile it meets, not just one. If tiles offer 0, 1 and 2,
      // sticker 0 is placed and spawnIndex_ is 3, that tile takes 3 and spawnIndex_ becomes 4.
      for (TrayTile* tile : tiles_) {
        if (!tile->IsFilled()) continue;
        // Never offer a sticker that is already on the picture.
        while (spawnIndex_ < count && IsSlotFilled(spawnIndex_)) ++spawnIndex_;
        if (spawnIndex_ < count && !IsBuildSticker(spawnIndex_)) {
          InitializeTile(*tile, spawnIndex_);
          Offer(*tile, spawnIndex_);
        }
        ++spawnIndex_;
      }
      Sort();
      return;
    }
    ++spawnIndex_;
  }
}

void TrayFeed::Sort() {
  std::stable_sort(tiles_.begin(), tiles_.end(), [](const TrayTile* a, const TrayTile* b) {
    if (a->IsFilled() != b->IsFilled()) return !a->IsFilled();
    return a->StickerIndex() < b->StickerIndex();
  });
  // Filled tiles are reset only now, after the comparison has used their state. A tile beyond the
  // recorded places keeps its old position.
  for (size_t k = 0; k < tiles_.size(); ++k) {
    TrayTile* tile = tiles_[k];
    tile->SetRowOrder(static_cast<int>(k));
    if (k < rowPositions_.size()) tile->SetRowPosition(rowPositions_[k]);
    tile->UpdateUIIndex();
    if (tile->IsFilled()) tile->ResetUI();
  }
}

}  // namespace Sticker
