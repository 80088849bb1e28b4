#pragma once
#include <cstdint>
#include <functional>

namespace Sticker {

// When a book on a shelf may be opened, mode by mode. Pure rules over the player's progress,
// so the shelves and their tests agree on them.
class BookLockRules {
 public:
  using LevelTest = std::function<bool(int64_t)>;

  // Main shelf: level 1 is always open; a later level opens once the level before is won.
  // When the level before was opened early by an ad, the level two before must be won too.
  static bool IsMainLocked(int64_t level, const LevelTest& isWon, const LevelTest& isUnlockedByAd);
  // Hard shelf: hard levels open ten at a time, one span per ten main levels won.
  static bool IsHardLocked(int64_t level, int32_t spanIndex);
  // The main level whose win opens a hard level (10 for 1-10, 20 for 11-20, ...).
  static int64_t HardRequiredLevel(int64_t level);
  // The spans open for this many main levels won in a row, never fewer than already stored.
  static int32_t HardSpanIndex(int64_t highestCompletedMainLevel, int32_t storedSpanIndex);
  // VIP shelf: open once enough ads were watched for the book.
  static bool IsVipLocked(int32_t watchedAds, int32_t minRvCount);
  // Collection shelf: collection book n is earned by winning main levels 4n-3 to 4n, whose
  // pictures carry its four collectibles.
  static constexpr int kCollectiblesPerSet = 4;
  static int32_t CollectionProgress(int64_t level, const LevelTest& isMainWon);
  static bool IsCollectionLocked(int64_t level, const LevelTest& isMainWon);
  // Daily shelf: one book a day, the days gone by included.
  static bool IsDailyLocked(int64_t level, int64_t elapsedDays);
};

}  // namespace Sticker
