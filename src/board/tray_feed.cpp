#include "board/tray_feed.h"

#include <algorithm>

#include "board/game_controller.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "board/model/tray_pages.h"
#include "board/ports/tray_tile.h"

namespace Sticker {

std::vector<TrayTile*>& TrayFeed::Tiles() const { return board_.stickerUIList_; }

bool TrayFeed::IsSlotFilled(int stickerIndex) const { return board_.IsSlotFilled(stickerIndex); }

bool TrayFeed::IsBuildSticker(int stickerIndex) const { return board_.IsBuildSticker(stickerIndex); }

int TrayFeed::StickerCount() const { return board_.StickerCount(); }

void TrayFeed::InitializeTile(TrayTile& tile, int stickerIndex) const {
  const Items::StickerSet& set = board_.StickerSets()[stickerIndex];
  if (set.customStickerUI)
    tile.InitializeWithCustomStickerUI(set.customStickerUI, set.color, stickerIndex);
  else
    tile.Initialize(set.outline, set.color, stickerIndex);
}

TrayTile* TrayFeed::TileAt(int stickerUIIndex) const {
  for (TrayTile* tile : Tiles())
    if (tile->StickerUIIndex() == stickerUIIndex) return tile;
  return nullptr;
}

void TrayFeed::SpawnPage() {
  std::vector<TrayTile*>& tiles = Tiles();
  const int maxSpawnCount = board_.maxSpawnCount;
  const int shown = std::min(maxSpawnCount, static_cast<int>(tiles.size()));
  for (int k = 0; k < shown; ++k) tiles[k]->ResetUI();
  pageTileCount_ = 0;
  if (board_.IsFinished() || maxSpawnCount < 1) return;
  int idx = startIndex_;
  for (int k = 0; k < shown; ++k) {
    while (idx < StickerCount() && IsBuildSticker(idx)) ++idx;
    if (idx >= StickerCount()) break;
    TrayTile* tile = tiles[k];
    InitializeTile(*tile, idx);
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

void TrayFeed::HandlePagePlaced() {
  std::vector<TrayTile*>& tiles = Tiles();
  if (pageTileCount_ < 1) return;
  for (int k = 0; k < pageTileCount_; ++k)
    if (!IsSlotFilled(tiles[k]->StickerIndex())) return;
  std::vector<bool> filled, build;
  for (int i = 0; i < StickerCount(); ++i) {
    filled.push_back(IsSlotFilled(i));
    build.push_back(IsBuildSticker(i));
  }
  auto next = TrayPages::NextPageStart(tiles[pageTileCount_ - 1]->StickerIndex(), board_.maxSpawnCount, filled, build);
  // No page with a sticker left to place: the tray stays as it is.
  if (!next) return;
  startIndex_ = *next;
  SpawnPage();
}

void TrayFeed::SpawnImmediate(bool first) {
  std::vector<TrayTile*>& tiles = Tiles();
  const int count = StickerCount();
  if (first) {
    for (TrayTile* tile : tiles) {
      tile->ResetUI();
      while (spawnIndex_ < count && IsSlotFilled(spawnIndex_)) ++spawnIndex_;
      if (spawnIndex_ >= count || IsBuildSticker(spawnIndex_)) continue;
      InitializeTile(*tile, spawnIndex_);
      tile->Show();
      ++spawnIndex_;
    }
    return;
  }
  auto shownByUnfilledTile = [&tiles](int stickerIndex) {
    return std::any_of(tiles.begin(), tiles.end(), [stickerIndex](const TrayTile* t) {
      return !t->IsFilled() && t->StickerIndex() == stickerIndex;
    });
  };
  while (true) {
    if (spawnIndex_ >= count) {
      for (TrayTile* tile : tiles)
        if (!tile->IsFilled() && !tile->ShownInBoardUI()) tile->SetIsFilled();
      Sort();
      return;
    }
    if (!IsSlotFilled(spawnIndex_) && !shownByUnfilledTile(spawnIndex_)) {
      for (TrayTile* tile : tiles) {
        if (!tile->IsFilled()) continue;
        // Never offer a sticker that is already on the picture.
        while (spawnIndex_ < count && IsSlotFilled(spawnIndex_)) ++spawnIndex_;
        if (spawnIndex_ < count && !IsBuildSticker(spawnIndex_)) {
          InitializeTile(*tile, spawnIndex_);
          tile->Show();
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
  std::vector<TrayTile*>& tiles = Tiles();
  std::stable_sort(tiles.begin(), tiles.end(), [](const TrayTile* a, const TrayTile* b) {
    if (a->IsFilled() != b->IsFilled()) return !a->IsFilled();
    return a->StickerIndex() < b->StickerIndex();
  });
  for (size_t k = 0; k < tiles.size(); ++k) {
    TrayTile* tile = tiles[k];
    tile->SetRowOrder(static_cast<int>(k));
    if (k < rowPositions_.size()) tile->SetRowPosition(rowPositions_[k]);
    tile->UpdateUIIndex();
    if (tile->IsFilled()) tile->ResetUI();
  }
}

}  // namespace Sticker
