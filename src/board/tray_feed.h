#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace Sticker {

class TrayTile;

namespace Items {
struct StickerSet;
}

// What the tray offers: every unplaced sticker at once, a tile refilled as soon as one is
// placed, or page by page, a new page once every tile of the shown one is placed.
class TrayFeed {
 public:
  // What the feed reads of the level in play.
  struct Level {
    // Every sticker of the level by sticker index; build stickers are never offered.
    std::function<const std::vector<Items::StickerSet>&()> stickerSets;
    std::function<bool(int stickerIndex)> isPlaced;
    // Tiles a page shows.
    std::function<int()> pageSize;
    // A finished level's tray stays empty.
    std::function<bool()> isFinished;
    // Stickers are peeled off the picture: a tile offers its sticker as a silhouette to find
    // on the picture, a peeled one shows in colour, and every sticker is offered, build
    // stickers too. Unset: the normal mechanic.
    std::function<bool()> isReverse;
    // Reverse mechanic: a tile now offers this sticker, whose piece can be tapped.
    std::function<void(int stickerIndex)> offered;
  };

  // The tiles are the tray's, in row order; the feed fills and sorts them.
  TrayFeed(std::vector<TrayTile*>& tiles, Level level) : tiles_(tiles), level_(std::move(level)) {}

  // The tile's place in the row, recorded left to right at set-up; sorting puts the tiles back
  // on these places.
  void AddRowPosition(Engine::Vector2 position) { rowPositions_.push_back(position); }
  // Where the first page starts.
  void SetStartIndex(int stickerIndex) { startIndex_ = stickerIndex; }
  int StartIndex() const { return startIndex_; }
  // The next sticker the immediate tray offers.
  int SpawnIndex() const { return spawnIndex_; }

  // Shows the page starting at the start index.
  void SpawnPage();
  // Turns to the next page once every tile of the shown one is placed.
  void HandlePagePlaced();
  // First call: fills every tile. Afterwards: refills the placed tiles.
  void SpawnImmediate(bool first);
  // Unfilled tiles first, each group by sticker index, on the row's places.
  void Sort();
  TrayTile* TileAt(int stickerUIIndex) const;

 private:
  void InitializeTile(TrayTile& tile, int stickerIndex) const;
  bool IsReverse() const { return level_.isReverse && level_.isReverse(); }
  // The look of a tile whose sticker is still to place (or, in reverse, to find).
  void Offer(TrayTile& tile, int stickerIndex) const;
  // The look of a tile whose sticker is done with on a page.
  void ShowDone(TrayTile& tile) const;
  bool IsSlotFilled(int stickerIndex) const { return level_.isPlaced(stickerIndex); }
  bool IsBuildSticker(int stickerIndex) const;
  int StickerCount() const;

  std::vector<TrayTile*>& tiles_;
  Level level_;
  std::vector<Engine::Vector2> rowPositions_;
  int startIndex_ = 0;
  int pageTileCount_ = 0;
  int spawnIndex_ = 0;
};

}  // namespace Sticker
