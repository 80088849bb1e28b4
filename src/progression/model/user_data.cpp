/*
 * Reads and writes the player's data through SecurePrefs, with one in-memory Cache in front of the
 * values asked for most. Keys and the two ad counters load on first use, whereas powerups exist
 * only after Initialize has filled their map. Changes go to the store at once, and balance and
 * sticker events fire after that write. Earned and spent amounts gather separately in the cache
 * until an analytics report takes them.
 */
#include "progression/model/user_data.h"

#include <limits>

#include "engine/core/log.h"
#include "progression/model/book_lock_rules.h"
#include "progression/model/chapter.h"
#include "progression/model/level.h"
#include "services/prefs/secure_prefs.h"

namespace Sticker {

namespace {

using Tamber::SecurePrefs;

// Marks a cache entry as not loaded yet. Zero cannot serve, since it is a real balance, and
// StoredBalance never returns a negative number.
constexpr int64_t kKeysNotRead = std::numeric_limits<int64_t>::min();
constexpr int32_t kCountNotRead = std::numeric_limits<int32_t>::min();

struct Cache {
  std::string userID;
  bool startDataLoaded = false;
  int64_t keys = kKeysNotRead;
  int32_t rewardedCount = kCountNotRead;
  int32_t interstitialCount = kCountNotRead;
  std::map<PowerupType, int32_t> powerups;
  int64_t collectedKeys = 0;
  int64_t consumedKeys = 0;
  std::map<PowerupType, int32_t> collectedPowerups;
};

Cache& State() {
  // Built on first call, so it does not depend on the initialization order of statics in other
  // source files.
  static Cache cache;
  return cache;
}

// The number follows the prefix directly: "premium_unlocked_" and 7 give "premium_unlocked_7".
std::string PerLevel(std::string_view prefix, int64_t level) { return std::string(prefix) + std::to_string(level); }

std::string PowerupKey(PowerupType type) {
  return std::string(UserData::PrefsUserPowerups) + std::string(ToString(type));
}

std::string_view ModePrefix(const LevelMode& mode) {
  if (mode == LevelMode::Premium) return UserData::PrefsPremiumLevel;
  if (mode == LevelMode::Collection) return UserData::PrefsCollectionLevel;
  if (mode == LevelMode::Daily) return UserData::PrefsDailyLevel;
  if (mode == LevelMode::Hard) return UserData::PrefsHardLevel;
  if (mode == LevelMode::Vip) return UserData::PrefsVipLevel;
  // The main mode has no prefix, so its saves lie under the bare level key. Any mode added without
  // a branch here would share those keys.
  return {};
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

AnalyticsAmount KeyCurrency(int64_t amount) { return {"key", "premium", amount}; }

// Sums held at the ends of their type instead of wrapping round: a balance or a counter
// can only stop growing, never turn negative.
template <typename T>
T SaturatingAdd(T a, T b) {
  T sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Addition overflows only when both operands have the same sign, so the sign of b tells which
  // end was passed: for int32_t, 2147483647 + 1 stays 2147483647.
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

int32_t AddToCounter(std::string_view key, int32_t value) {
  // Starts from the stored value, not the cached one; callers that keep a cache replace it with
  // the returned sum.
  const int32_t sum = SaturatingAdd(SecurePrefs::GetInt(key), value);
  SecurePrefs::SetInt(key, sum);
  return sum;
}

// A balance below zero can only come from a damaged or edited save; it reads as none.
template <typename T>
T StoredBalance(std::string_view key, T stored) {
  if (stored >= 0) return stored;
  // Only the value read is corrected; the store keeps the negative number until this balance is
  // next written.
  Engine::Log::Warning("The saved balance " + std::string(key) + " is " + std::to_string(stored) + "; reading it as 0");
  return 0;
}

}  // namespace

const std::string& UserData::UserID() {
  Cache& s = State();
  // An empty id counts as not loaded, so the store is asked again on each call until there is one.
  if (s.userID.empty()) s.userID = SecurePrefs::GetString(PrefsUserID);
  return s.userID;
}

void UserData::SetUserID(std::string_view value) {
  State().userID = std::string(value);
  SecurePrefs::SetString(PrefsUserID, value);
}

bool UserData::IsStartDataLoaded() {
  Cache& s = State();
  // Only true is remembered. While the flag is false each call looks in the store again.
  if (!s.startDataLoaded) s.startDataLoaded = SecurePrefs::GetBool(PrefsStartDataLoad);
  return s.startDataLoaded;
}

void UserData::SetStartDataLoaded() {
  State().startDataLoaded = true;
  SecurePrefs::SetBool(PrefsStartDataLoad, true);
}

bool UserData::IsWelcomeGiftEligible() { return SecurePrefs::GetBool(PrefsWelcomeGiftEligible); }
void UserData::SetIsWelcomeGiftEligible(bool value) { SecurePrefs::SetBool(PrefsWelcomeGiftEligible, value); }

bool UserData::HasPremiumUnlockedNotification() {
  if (!SecurePrefs::HasKey(PrefsPremiumUnlockedNotification)) {
    SecurePrefs::SetBool(PrefsPremiumUnlockedNotification, true);
    return true;
  }
  return SecurePrefs::GetBool(PrefsPremiumUnlockedNotification);
}

void UserData::SetHasPremiumUnlockedNotification(bool value) {
  SecurePrefs::SetBool(PrefsPremiumUnlockedNotification, value);
}

bool UserData::HasPlayedReverseMechanic() { return SecurePrefs::GetBool(PrefsFirstPlayReverse); }
void UserData::SetHasPlayedReverseMechanic(bool value) { SecurePrefs::SetBool(PrefsFirstPlayReverse, value); }

bool UserData::IsStickerAnimationDisabled() { return SecurePrefs::GetBool(PrefsStickerAnimationDisabled); }
void UserData::SetIsStickerAnimationDisabled(bool value) {
  SecurePrefs::SetBool(PrefsStickerAnimationDisabled, value);
}

bool UserData::HasAcceptDailyChallengePopUp() { return SecurePrefs::GetBool(PrefsAcceptDailyChallengePopUp); }
void UserData::SetHasAcceptDailyChallengePopUp(bool value) {
  SecurePrefs::SetBool(PrefsAcceptDailyChallengePopUp, value);
}

bool UserData::HasOpenDailyChallenge(int64_t levelNumber) {
  return SecurePrefs::GetBool(PerLevel(PrefsOpenDailyChallenge, levelNumber));
}
void UserData::SetHasOpenDailyChallenge(int64_t levelNumber, bool hasOpen) {
  SecurePrefs::SetBool(PerLevel(PrefsOpenDailyChallenge, levelNumber), hasOpen);
}

bool UserData::HasNoticedCollectionBook(int64_t levelCollection) {
  return SecurePrefs::GetBool(PerLevel(PrefsNoticedCollectionBook, levelCollection));
}
void UserData::SetHasNoticedCollectionBook(int64_t levelCollection) {
  SecurePrefs::SetBool(PerLevel(PrefsNoticedCollectionBook, levelCollection), true);
}

void UserData::UnlockPremiumLevel(int64_t level) {
  SecurePrefs::SetBool(PerLevel(PrefsPremiumLevelUnlocked, level), true);
}
bool UserData::IsPremiumLevelUnlocked(int64_t level) {
  return SecurePrefs::GetBool(PerLevel(PrefsPremiumLevelUnlocked, level));
}

int32_t UserData::GetVipWatchRvCount(int64_t levelNumber) {
  return SecurePrefs::GetInt(PerLevel(PrefsVipWatchRvCount, levelNumber));
}
void UserData::IncreaseVipWatchRvCount(int64_t levelNumber) {
  AddToCounter(PerLevel(PrefsVipWatchRvCount, levelNumber), 1);
}

// The balance is read and written as 64-bit everywhere, so a large balance is never cut.
int64_t UserData::Keys() {
  Cache& s = State();
  if (s.keys == kKeysNotRead) s.keys = StoredBalance(PrefsCurrencyKey, SecurePrefs::GetLong(PrefsCurrencyKey));
  return s.keys;
}

void UserData::AddKeys(int64_t value, bool silent) {
  if (value <= 0) return;
  Cache& s = State();
  // Keys() loads the balance first if needed; adding to s.keys directly could start from the
  // not-read marker.
  s.keys = SaturatingAdd(Keys(), value);
  SecurePrefs::SetLong(PrefsCurrencyKey, s.keys);
  // The new balance is already stored when listeners run, but collectedKeys rises only afterwards,
  // so a report taken inside a listener does not include this amount.
  if (!silent) onKeysAdded.Invoke();
  s.collectedKeys = SaturatingAdd(s.collectedKeys, value);
}

void UserData::ConsumeKeys(int64_t value, bool silent) {
  if (value <= 0) return;
  Cache& s = State();
  // Negating is well defined because value is above zero here. The result may go below zero if the
  // caller did not check the balance.
  s.keys = SaturatingAdd(Keys(), -value);
  SecurePrefs::SetLong(PrefsCurrencyKey, s.keys);
  if (!silent) onKeysReduced.Invoke();
  s.consumedKeys = SaturatingAdd(s.consumedKeys, value);
}

int32_t UserData::Powerup(PowerupType type) {
  const auto& powerups = State().powerups;
  auto it = powerups.find(type);
  return it == powerups.end() ? 0 : it->second;
}

void UserData::AddPowerup(PowerupType type, int32_t amount) {
  Cache& s = State();
  auto it = s.powerups.find(type);
  // Uses find rather than operator[], because an entry created here would make Initialize believe
  // the balances were already loaded.
  if (it == s.powerups.end()) return;
  it->second = SaturatingAdd(it->second, amount);
  SecurePrefs::SetInt(PowerupKey(type), it->second);
  // Spending lowers the balance but not the earned total: adding 3 and then spending 1 still
  // reports 3.
  if (amount > 0) s.collectedPowerups[type] = SaturatingAdd(s.collectedPowerups[type], amount);
}

void UserData::AddStickerCount(int32_t value) {
  // This counter has no cache, so a listener calling GetStickerCount reads the sum just written.
  AddToCounter(PrefsStickerCounter, value);
  onChangeStickerCount.Invoke();
}

void UserData::ResetStickerCount() {
  SecurePrefs::SetInt(PrefsStickerCounter, 0);
  onChangeStickerCount.Invoke();
}

int32_t UserData::GetStickerCount() { return SecurePrefs::GetInt(PrefsStickerCounter); }

int32_t UserData::RewardedCount() {
  Cache& s = State();
  if (s.rewardedCount == kCountNotRead) s.rewardedCount = SecurePrefs::GetInt(PrefsRewardedCount);
  return s.rewardedCount;
}

void UserData::IncrementRewardedCount() { State().rewardedCount = AddToCounter(PrefsRewardedCount, 1); }

int32_t UserData::InterstitialCount() {
  Cache& s = State();
  if (s.interstitialCount == kCountNotRead) s.interstitialCount = SecurePrefs::GetInt(PrefsInterstitialCount);
  return s.interstitialCount;
}

void UserData::IncrementInterstitialCount() {
  State().interstitialCount = AddToCounter(PrefsInterstitialCount, 1);
}

std::string UserData::GetPrefsKey(const LevelMode& levelMode, int64_t level) {
  // Main level 12 is "world_info_12" and hard level 12 is "hard_world_info_12". Changing the
  // format would leave existing saves unfound.
  return std::string(ModePrefix(levelMode)) + std::string(PrefsLevelInfo) + std::to_string(level);
}

void UserData::SaveLevel(const LevelMode& levelMode, int64_t level, const std::vector<int32_t>& placedStickers,
                         Engine::Vector3 camPosition, float orthoSize) {
  // Starts from a fresh record, so any field not set below is saved with its default and replaces
  // the earlier value.
  LevelInfo info;
  info.placedStickers = placedStickers;
  info.camPosition = camPosition;
  info.orthoSize = orthoSize;
  SaveLevel(levelMode, level, info);
}

void UserData::SaveLevel(const LevelMode& levelMode, int64_t level, const LevelInfo& info) {
  SecurePrefs::SetString(GetPrefsKey(levelMode, level), info.ToJsonText());
}

std::optional<LevelInfo> UserData::GetLevelInfo(const LevelMode& levelMode, int64_t level) {
  const std::string key = GetPrefsKey(levelMode, level);
  // Checked first so that a level never saved is not reported and deleted as damaged.
  if (!SecurePrefs::HasKey(key)) return std::nullopt;
  std::string why;
  auto info = LevelInfo::FromJsonText(SecurePrefs::GetString(key), &why, "saved level " + key);
  if (!info) {
    Engine::Log::Error("Saved level " + key + " cannot be read, deleting it: " + why);
    SecurePrefs::DeleteKey(key);
  }
  return info;
}

LevelInfo UserData::LoadLevel(const LevelMode& levelMode, int64_t level) {
  return GetLevelInfo(levelMode, level).value_or(LevelInfo{});
}

bool UserData::HasLevelInfo(const LevelMode& levelMode, int64_t level) {
  return SecurePrefs::HasKey(GetPrefsKey(levelMode, level));
}

void UserData::ResetLevel(const LevelMode& levelMode, int64_t level) {
  SecurePrefs::DeleteKey(GetPrefsKey(levelMode, level));
}

bool UserData::IsLevelCompleted(const LevelMode& levelMode, int64_t level) {
  const auto metadata = levelMode.LoadMetadata(level);
  if (!metadata) return false;
  const LevelInfo info = LoadLevel(levelMode, level);
  // Counts the placed entries without checking which stickers they are. A level without a save
  // counts 0.
  return static_cast<int64_t>(info.placedStickers.size()) >= metadata->stickerCount;
}

int64_t UserData::HighestCompletedNormalLevel() {
  const Orvo::Chapter* chapter = LevelMode::Normal.Chapter();
  // Until the chapter is attached the count is 0, and so is the result.
  const int64_t count = chapter ? chapter->LevelCount() : 0;
  int64_t level = 0;
  while (level < count && Orvo::Level::GetScore(LevelMode::Normal.id, level + 1) != 0) ++level;
  // Levels 1 to 4 with a score, 5 without and 6 with one give 4: the run ends at the first gap.
  return level;
}

int32_t UserData::CurrentHardSpanIndex() {
  return BookLockRules::HardSpanIndex(HighestCompletedNormalLevel(), Tamber::SecurePrefs::GetInt("hardmode_span_index"));
}

void UserData::Initialize() {
  Cache& s = State();
  // A second call changes nothing. After Clear the map is empty, so the balances are read from the
  // store again.
  if (!s.powerups.empty()) return;
  for (PowerupType type : {PowerupType::Hint, PowerupType::Compass})
    s.powerups[type] = StoredBalance(PowerupKey(type), SecurePrefs::GetInt(PowerupKey(type)));
}

void UserData::InitializeStartingPowerup(int32_t freeHints, int32_t freeCompasses) {
  // Initialize must run before this. Without its entries AddPowerup ignores the gifts, yet the
  // flag below is still set and they would not be granted later.
  if (IsStartDataLoaded()) return;
  if (freeHints > 0) AddPowerup(PowerupType::Hint, freeHints);
  if (freeCompasses > 0) AddPowerup(PowerupType::Compass, freeCompasses);
  SetStartDataLoaded();
  // Comes last to drop the gifts from the earned totals; anything else gathered before this call
  // is dropped too.
  ClearAccumulatedKeysAndItems();
}

void UserData::ClearAccumulatedKeysAndItems() {
  Cache& s = State();
  s.collectedPowerups.clear();
  s.collectedKeys = 0;
  s.consumedKeys = 0;
}

void UserData::Clear() {
  Cache& s = State();
  s.startDataLoaded = false;
  s.keys = kKeysNotRead;
  s.rewardedCount = kCountNotRead;
  s.interstitialCount = kCountNotRead;
  // Until Initialize runs again, Powerup returns 0 and AddPowerup does nothing.
  s.powerups.clear();
}

void UserData::Reset() { State() = Cache{}; }

AnalyticsProducts UserData::GetAccumulatedProducts() {
  Cache& s = State();
  AnalyticsProducts products;
  if (s.collectedKeys > 0) {
    products.virtualCurrencies.push_back(KeyCurrency(s.collectedKeys));
    s.collectedKeys = 0;
  }
  // Items come out in enum order, Compass before Hint, with lower-case names: two hints become
  // "hint", "power_up", 2.
  for (const auto& [type, amount] : s.collectedPowerups)
    products.items.push_back({LowerCase(ToString(type)), "power_up", amount});
  s.collectedPowerups.clear();
  return products;
}

AnalyticsReward UserData::GetAccumulatedRewards(std::string_view rewardName) {
  return {std::string(rewardName), GetAccumulatedProducts()};
}

AnalyticsAmount UserData::GetAccumulatedConsumedKeys() {
  Cache& s = State();
  // Unlike the products report, this returns an entry even when nothing was spent, with amount 0.
  AnalyticsAmount out = KeyCurrency(s.consumedKeys);
  s.consumedKeys = 0;
  return out;
}

}  // namespace Sticker
