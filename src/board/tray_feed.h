#pragma once
#include <vector>

#include "engine/core/math.h"

namespace Sticker {

class GameController;
class TrayTile;

// What the tray offers: every unplaced sticker at once, a tile refilled as soon as one is
// placed, or page by page, a new page once every tile of the shown one is placed.
class TrayFeed {
 public:
  explicit TrayFeed(GameController& board) : board_(board) {}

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
  std::vector<TrayTile*>& Tiles() const;
  bool IsSlotFilled(int stickerIndex) const;
  bool IsBuildSticker(int stickerIndex) const;
  int StickerCount() const;

  GameController& board_;
  std::vector<Engine::Vector2> rowPositions_;
  int startIndex_ = 0;
  int pageTileCount_ = 0;
  int spawnIndex_ = 0;
};

}  // namespace Sticker
