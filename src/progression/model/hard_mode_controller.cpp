/*
 * Keeps two stored numbers, the spans opened and the last span noticed, whose difference drives
 * the menu badge. The span arithmetic is left to BookLockRules, and the current span is read
 * through UserData.
 */
#include "progression/model/hard_mode_controller.h"

#include "progression/model/book_lock_rules.h"
#include "progression/model/user_data.h"
#include "services/prefs/secure_prefs.h"

namespace Sticker {

using Tamber::SecurePrefs;

int32_t HardModeController::SpanIndex() { return UserData::CurrentHardSpanIndex(); }

int32_t HardModeController::LastNoticedIndex() { return SecurePrefs::GetInt(PrefsLastNoticedIndex); }

void HardModeController::SetCurrentSpanIndex(int64_t levelNumber) {
  const int32_t stored = SecurePrefs::GetInt(PrefsSpanIndex);
  const int32_t span = BookLockRules::HardSpanIndex(levelNumber, stored);
  // Writes only on growth: with 1 stored, level 20 stores 2, while level 9 changes nothing.
  if (span > stored) SecurePrefs::SetInt(PrefsSpanIndex, span);
}

// Once both numbers are equal, IsUnlockedNewLevels turns false.
void HardModeController::ActualizeLastIndex() { SecurePrefs::SetInt(PrefsLastNoticedIndex, SpanIndex()); }

int64_t HardModeController::GetRequiredLevelNumber(int64_t levelNumber) {
  return BookLockRules::HardRequiredLevel(levelNumber);
}

std::optional<std::string> HardModeController::GetLevelReward(int64_t levelNumber,
                                                              const std::vector<std::string>& rewards) {
  if (rewards.empty() || levelNumber <= 0) return std::nullopt;
  // With 3 rewards, level 4 gives index 0, the first one again.
  return rewards[static_cast<size_t>((levelNumber - 1) % static_cast<int64_t>(rewards.size()))];
}

}  // namespace Sticker
