#pragma once
#include <vector>

namespace Sticker {

struct LevelInfo;

// One step of play on the board.
struct BoardMove {
  enum class Kind {
    // A sticker goes onto its slot: dropped by the player, placed by a debug button, or
    // replayed from a saved level.
    Place,
  };
  Kind kind = Kind::Place;
  int stickerIndex = -1;

  static BoardMove Place(int stickerIndex) { return {Kind::Place, stickerIndex}; }
};

// The level in play as plain data: which stickers are on the picture, the player's
// placements in the order they were made, and the counts the win is judged by. It changes
// only through Apply, so a saved level resumes through the same steps as play.
class BoardState {
 public:
  // One flag per sticker of the level: placed by the level itself from the start (a build
  // sticker), never by the player and never counted.
  explicit BoardState(std::vector<bool> isBuildSticker = {});

  // The build stickers placed, then the saved placements replayed in their order. Indices
  // out of range, repeats and build stickers in the saved list are passed over, so a
  // damaged list never passes for more progress than it holds.
  static BoardState Resume(std::vector<bool> isBuildSticker, const LevelInfo* saved);

  // False, and nothing changes, when the move cannot be made: an index out of range or a
  // sticker already on the picture.
  bool Apply(const BoardMove& move);

  int StickerCount() const { return static_cast<int>(isBuild_.size()); }
  bool IsBuildSticker(int stickerIndex) const;
  bool IsPlaced(int stickerIndex) const;
  // The stickers the player placed (build stickers never), in placement order: what a save
  // stores.
  const std::vector<int>& PlacedOrder() const { return placedOrder_; }
  int PlacedCount() const { return static_cast<int>(placedOrder_.size()); }
  int BuildStickerCount() const { return buildCount_; }
  // The stickers the player has to place to win.
  int PlayableCount() const { return StickerCount() - buildCount_; }
  // Every sticker the player has to place is placed.
  bool IsComplete() const { return PlacedCount() >= PlayableCount(); }

 private:
  std::vector<bool> isBuild_;
  std::vector<bool> placed_;
  std::vector<int> placedOrder_;
  int buildCount_ = 0;
};

}  // namespace Sticker
