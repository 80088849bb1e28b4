#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/level_info.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "progression/model/level_mode.h"
#include "progression/model/powerup_type.h"
#include "services/analytics/analytics_products.h"

namespace Sticker {

// The player's own data, kept in the secure store: key and powerup balances, the saved state
// of every level in play, per-level flags, counters and one-off flags. Holds caches of the
// values read most often and what was earned and spent since the last analytics report.
// Static only; main thread only.
class UserData {
 public:
  static constexpr std::string_view PrefsUserID = "user_id";
  static constexpr std::string_view PrefsUserPowerups = "powerups";
  static constexpr std::string_view PrefsLevelInfo = "world_info_";
  static constexpr std::string_view PrefsPremiumLevel = "premium_";
  static constexpr std::string_view PrefsCollectionLevel = "collection_";
  static constexpr std::string_view PrefsDailyLevel = "daily_";
  static constexpr std::string_view PrefsHardLevel = "hard_";
  static constexpr std::string_view PrefsVipLevel = "vip_";
  static constexpr std::string_view PrefsStickerCounter = "sticker_counter";
  static constexpr std::string_view PrefsStartDataLoad = "startDataLoaded";
  static constexpr std::string_view PrefsCurrencyKey = "currency_key";
  static constexpr std::string_view PrefsRewardedCount = "rewardedCount";
  static constexpr std::string_view PrefsInterstitialCount = "interstitialCount";
  static constexpr std::string_view PrefsPremiumLevelUnlocked = "premium_unlocked_";
  static constexpr std::string_view PrefsNoticedCollectionBook = "noticed_collection_book_";
  static constexpr std::string_view PrefsAcceptDailyChallengePopUp = "accept_dc_popup";
  static constexpr std::string_view PrefsOpenDailyChallenge = "open_dc_";
  static constexpr std::string_view PrefsVipWatchRvCount = "vip_rvcount_";
  static constexpr std::string_view PrefsPremiumUnlockedNotification = "premium_unlock_notif";
  static constexpr std::string_view PrefsStickerAnimationDisabled = "sticker_animation_disabled";
  static constexpr std::string_view PrefsWelcomeGiftEligible = "welcome_gift_eligible";
  static constexpr std::string_view PrefsFirstPlayReverse = "first_play_daily";

  static inline Engine::Event<> onChangeStickerCount;
  static inline Engine::Event<> onKeysAdded;
  static inline Engine::Event<> onKeysReduced;

  // Identity and one-off flags.
  static const std::string& UserID();
  static void SetUserID(std::string_view value);
  static bool IsStartDataLoaded();
  static void SetStartDataLoaded();
  static bool IsWelcomeGiftEligible();
  static void SetIsWelcomeGiftEligible(bool value);
  // True on a store without the entry, which is then written as true.
  static bool HasPremiumUnlockedNotification();
  static void SetHasPremiumUnlockedNotification(bool value);
  static bool HasPlayedReverseMechanic();
  static void SetHasPlayedReverseMechanic(bool value);
  static bool IsStickerAnimationDisabled();
  static void SetIsStickerAnimationDisabled(bool value);
  static bool HasAcceptDailyChallengePopUp();
  static void SetHasAcceptDailyChallengePopUp(bool value);
  static bool HasOpenDailyChallenge(int64_t levelNumber);
  static void SetHasOpenDailyChallenge(int64_t levelNumber, bool hasOpen);
  static bool HasNoticedCollectionBook(int64_t levelCollection);
  static void SetHasNoticedCollectionBook(int64_t levelCollection);
  static void UnlockPremiumLevel(int64_t level);
  static bool IsPremiumLevelUnlocked(int64_t level);
  static int32_t GetVipWatchRvCount(int64_t levelNumber);
  static void IncreaseVipWatchRvCount(int64_t levelNumber);

  // Currencies. Non-positive amounts are ignored. ConsumeKeys does not check the balance:
  // callers make sure the player has enough. Balances and counters hold at their type's
  // maximum instead of wrapping; a negative balance in the save reads as 0 (logged).
  static int64_t Keys();
  static void AddKeys(int64_t value, bool silent = false);
  static void ConsumeKeys(int64_t value, bool silent = false);
  // 0 for a type without a balance.
  static int32_t Powerup(PowerupType type);
  // A negative amount spends. Ignored for a type without a balance (None, or before Initialize).
  static void AddPowerup(PowerupType type, int32_t amount);

  // Counters.
  static void AddStickerCount(int32_t value);
  static void ResetStickerCount();
  static int32_t GetStickerCount();
  static int32_t RewardedCount();
  static void IncrementRewardedCount();
  static int32_t InterstitialCount();
  static void IncrementInterstitialCount();

  // Saved state of a level in play, under the mode's prefix followed by the level number.
  static std::string GetPrefsKey(const LevelMode& levelMode, int64_t level);
  static void SaveLevel(const LevelMode& levelMode, int64_t level, const std::vector<int32_t>& placedStickers,
                        Engine::Vector3 camPosition, float orthoSize);
  static void SaveLevel(const LevelMode& levelMode, int64_t level, const LevelInfo& info);
  // Nothing when there is no saved state. A damaged one is deleted (logged) and also reads
  // as nothing, so it cannot stop the level from opening again.
  static std::optional<LevelInfo> GetLevelInfo(const LevelMode& levelMode, int64_t level);
  // As GetLevelInfo, an empty record standing for "nothing".
  static LevelInfo LoadLevel(const LevelMode& levelMode, int64_t level);
  static bool HasLevelInfo(const LevelMode& levelMode, int64_t level);
  static void ResetLevel(const LevelMode& levelMode, int64_t level);
  // Whether the saved state holds every sticker of the level; false without a descriptor.
  static bool IsLevelCompleted(const LevelMode& levelMode, int64_t level);
  // The length of the unbroken run of won main levels from level 1.
  static int64_t HighestCompletedNormalLevel();
  // The hard shelf's spans open now, from the main progress and the stored span.
  static int32_t CurrentHardSpanIndex();

  // Start-up and reset.
  static void Initialize();
  // Grants the starting powerups once per store; the gift is not reported as earned.
  static void InitializeStartingPowerup(int32_t freeHints = 1, int32_t freeCompasses = 1);
  static void ClearAccumulatedKeysAndItems();
  // Forgets the caches only; the store, the id and the accumulators stay.
  static void Clear();
  // Forgets everything held in memory (caches, id, accumulators), as at launch; the store stays.
  static void Reset();

  // Analytics reports; each empties what it reports.
  static AnalyticsProducts GetAccumulatedProducts();
  static AnalyticsReward GetAccumulatedRewards(std::string_view rewardName);
  static AnalyticsAmount GetAccumulatedConsumedKeys();
};

}  // namespace Sticker
