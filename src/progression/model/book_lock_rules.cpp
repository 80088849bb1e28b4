/*
 * Decides from the numbers and callbacks passed in whether a book is locked, keeping no state and
 * reading no store. The collection lock builds on CollectionProgress; the other rules stand alone.
 */
#include "progression/model/book_lock_rules.h"

#include <algorithm>


namespace Sticker {

bool BookLockRules::IsMainLocked(int64_t level, const LevelTest& isWon, const LevelTest& isUnlockedByAd) {
  if (level <= 1) return false;
  if (!isWon(level - 1)) return true;
  // With level 4 opened by an ad and won, level 5 stays locked until level 3 is won. For level 2
  // there is no level 0 to check.
  if (isUnlockedByAd(level - 1)) return level - 2 >= 1 && !isWon(level - 2);
  return false;
}

bool BookLockRules::IsHardLocked(int64_t level, int32_t spanIndex) {
  return static_cast<int64_t>(spanIndex) * 10 < level;
}

int64_t BookLockRules::HardRequiredLevel(int64_t level) { return ((level - 1) / 10) * 10 + 10; }

int32_t BookLockRules::HardSpanIndex(int64_t highestCompletedMainLevel, int32_t storedSpanIndex) {
  // 27 levels with 1 stored give 2 spans; a negative level counts as 0.
  return std::max(storedSpanIndex, static_cast<int32_t>(std::max<int64_t>(0, highestCompletedMainLevel) / 10));
}

bool BookLockRules::IsVipLocked(int32_t watchedAds, int32_t minRvCount) { return watchedAds < minRvCount; }

int32_t BookLockRules::CollectionProgress(int64_t level, const LevelTest& isMainWon) {
  int32_t won = 0;
  // Level 2 covers main levels 5 to 8.
  for (int64_t main = (level - 1) * kCollectiblesPerSet + 1; main <= level * kCollectiblesPerSet; ++main)
    won += isMainWon(main) ? 1 : 0;
  return won;
}

bool BookLockRules::IsCollectionLocked(int64_t level, const LevelTest& isMainWon) {
  return CollectionProgress(level, isMainWon) < kCollectiblesPerSet;
}

// With 0 days elapsed only level 1 is open.
bool BookLockRules::IsDailyLocked(int64_t level, int64_t elapsedDays) { return level > elapsedDays + 1; }

}  // namespace Sticker
