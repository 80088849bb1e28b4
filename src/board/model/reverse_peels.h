#pragma once
#include "board/model/spawn_mode.h"

namespace Sticker {

// The count of a level played in reverse. A peeled sticker is counted only once it has
// flown back to the tray, so several can be in flight at once; with the tray refilled at
// each peel (Immediate), the refill waits for the last one in flight, so the row is not
// shuffled under a tile that is still answering its tap.
class ReversePeels {
 public:
  // What counting one peel sets off.
  struct Counted {
    bool refill = false;    // the tray refills its peeled tiles
    bool win = false;       // every sticker is counted
    bool turnPage = false;  // the tray's page may turn (page by page feeding only)
  };

  ReversePeels(int stickerCount = 0, SpawnMode spawnMode = SpawnMode::Immediate)
      : stickerCount_(stickerCount), spawnMode_(spawnMode) {}

  // A peel that flies back to the tray starts.
  void BeginFlight();
  // A peel made at once, with no flight: nothing is left in flight.
  void ClearFlights();
  // One peel arrived (or was made at once): it is counted whatever became of its tile.
  Counted Count();
  // A level opened with stickers already peeled counts them without any flight.
  void SetCounted(int count) { counted_ = count; }

  int CountedCount() const { return counted_; }
  int InFlight() const { return inFlight_; }
  int StickerCount() const { return stickerCount_; }

 private:
  int stickerCount_ = 0;
  SpawnMode spawnMode_ = SpawnMode::Immediate;
  int counted_ = 0;
  int inFlight_ = 0;
};

}  // namespace Sticker
