/*
 * Pins down how UserData keeps a player's progress: which SecurePrefs key holds each value, what
 * survives a restart, and how damaged, negative or overflowing values are treated. Tests change
 * state through UserData and then read the store directly, or seed the store and let Restart load
 * it, so that cached and saved values are checked apart. Earned and spent amounts also collect in
 * accumulators for analytics, and reading those empties them. Level completion additionally
 * depends on descriptor files under a temporary content folder and on the chapter attached to a
 * mode.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/game_reset.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "progression/model/chapter.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Sticker::LevelInfo;
using Sticker::LevelMode;
using Sticker::PowerupType;
using Sticker::UserData;
using Tamber::SecurePrefs;

// An opened, empty store with forgotten caches and accumulators, and a content folder of the
// test's own.
class UserDataTest : public ::testing::Test {
 protected:
  // A failed assertion here ends the setup and skips the test body, so no test runs against a
  // store that did not open.
  void SetUp() override {
    App::ResetGameState();
    ASSERT_TRUE(SecurePrefs::Init("0123456789abcdef", "fedcba9876543210"));
    root_ = std::filesystem::temp_directory_path() /
            ("user_data_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The folder name holds the process id and the test name, which keeps parallel runs apart. A
    // leftover folder of the same name is removed first so that old descriptors cannot count.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    Engine::Resources::SetRoot(root_);
  }

  void TearDown() override {
    App::ResetGameState();
    std::filesystem::remove_all(root_);
  }

  void WriteDescriptor(const std::string& relative, int stickerCount) {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test goes on to read it.
    std::ofstream(path) << R"({"levelNumber": 1, "stickerCount": )" << stickerCount << "}";
  }

  // A store as a fresh start sees it: nothing cached.
  static void Restart() {
    // Only memory is dropped; the store keeps its contents, and Initialize reads from it again. A
    // value that was cached but not saved would show up here as lost.
    UserData::Clear();
    UserData::Initialize();
  }

  Engine::Log::Capture logs;
  std::filesystem::path root_;
};

TEST_F(UserDataTest, SavedLevelsLieUnderTheirModesPrefix) {
  // The level number is 3 throughout, so the prefix is all that separates one mode's save from
  // another's.
  struct Case {
    const LevelMode* mode;
    const char* key;
  } cases[] = {
      {&LevelMode::Normal, "world_info_3"},          {&LevelMode::Premium, "premium_world_info_3"},
      {&LevelMode::Collection, "collection_world_info_3"}, {&LevelMode::Daily, "daily_world_info_3"},
      {&LevelMode::Hard, "hard_world_info_3"},        {&LevelMode::Vip, "vip_world_info_3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserData::GetPrefsKey(*c.mode, 3), c.key);
    LevelInfo info;
    info.placedStickers = {4, 1};
    info.camPosition = {1, 2, -20};
    info.orthoSize = 7;
    UserData::SaveLevel(*c.mode, 3, info.placedStickers, info.camPosition, info.orthoSize);
    EXPECT_TRUE(SecurePrefs::HasKey(c.key)) << c.key;
    EXPECT_EQ(UserData::LoadLevel(*c.mode, 3), info) << c.key;
    for (const LevelMode* other : LevelMode::All())
      EXPECT_EQ(UserData::HasLevelInfo(*other, 3), other == c.mode) << c.key << " seen by " << other->id;
    // The cases share one store. Without this reset, the next case would find this mode's level
    // where it expects only its own.
    UserData::ResetLevel(*c.mode, 3);
    EXPECT_FALSE(UserData::HasLevelInfo(*c.mode, 3)) << c.key;
    EXPECT_EQ(UserData::LoadLevel(*c.mode, 3), LevelInfo{}) << c.key;
  }
}

TEST_F(UserDataTest, PerLevelFlagsAndCountersUseTheirOwnKeys) {
  UserData::UnlockPremiumLevel(12);
  UserData::SetHasNoticedCollectionBook(5);
  UserData::SetHasOpenDailyChallenge(9, true);
  UserData::IncreaseVipWatchRvCount(2);
  UserData::IncreaseVipWatchRvCount(2);
  UserData::SetIsStickerAnimationDisabled(true);
  UserData::SetHasPlayedReverseMechanic(true);
  UserData::SetHasAcceptDailyChallengePopUp(true);
  UserData::SetUserID("player-7");
  UserData::AddStickerCount(3);
  UserData::IncrementRewardedCount();
  UserData::IncrementInterstitialCount();
  UserData::IncrementInterstitialCount();

  // The literal keys are the format of existing saves: renaming one would leave the values already
  // stored under it unread.
  EXPECT_TRUE(SecurePrefs::GetBool("premium_unlocked_12"));
  EXPECT_TRUE(SecurePrefs::GetBool("noticed_collection_book_5"));
  EXPECT_TRUE(SecurePrefs::GetBool("open_dc_9"));
  EXPECT_EQ(SecurePrefs::GetInt("vip_rvcount_2"), 2);
  EXPECT_TRUE(SecurePrefs::GetBool("sticker_animation_disabled"));
  // This flag was set through SetHasPlayedReverseMechanic; its key does not follow the setter's
  // name and has to be kept as it is.
  EXPECT_TRUE(SecurePrefs::GetBool("first_play_daily"));
  EXPECT_TRUE(SecurePrefs::GetBool("accept_dc_popup"));
  EXPECT_EQ(SecurePrefs::GetString("user_id"), "player-7");
  EXPECT_EQ(SecurePrefs::GetInt("sticker_counter"), 3);
  EXPECT_EQ(SecurePrefs::GetInt("rewardedCount"), 1);
  EXPECT_EQ(SecurePrefs::GetInt("interstitialCount"), 2);

  Restart();
  EXPECT_TRUE(UserData::IsPremiumLevelUnlocked(12));
  // Levels 1 here and 50 below share leading digits with the stored 12 and 5, so a key matched by
  // its beginning would be caught.
  EXPECT_FALSE(UserData::IsPremiumLevelUnlocked(1));
  EXPECT_TRUE(UserData::HasNoticedCollectionBook(5));
  EXPECT_FALSE(UserData::HasNoticedCollectionBook(50));
  EXPECT_TRUE(UserData::HasOpenDailyChallenge(9));
  EXPECT_EQ(UserData::GetVipWatchRvCount(2), 2);
  EXPECT_EQ(UserData::GetVipWatchRvCount(3), 0);
  EXPECT_EQ(UserData::RewardedCount(), 1);
  EXPECT_EQ(UserData::InterstitialCount(), 2);
  int changes = 0;
  // The subscription is held in sub so that the listener is still attached when the count is reset
  // from 3 to 0.
  auto sub = UserData::onChangeStickerCount.Subscribe([&] {
    ++changes;
    EXPECT_EQ(UserData::GetStickerCount(), 0) << "listeners see the new count";
  });
  UserData::ResetStickerCount();
  EXPECT_EQ(changes, 1);
}

TEST_F(UserDataTest, PremiumNoticeDefaultsToShownAndIsStoredAtTheFirstRead) {
  EXPECT_TRUE(UserData::HasPremiumUnlockedNotification());
  // No setter has run yet, so the key can only come from the read above, which wrote its default
  // of true.
  EXPECT_TRUE(SecurePrefs::HasKey("premium_unlock_notif"));
  EXPECT_TRUE(SecurePrefs::GetBool("premium_unlock_notif"));
  UserData::SetHasPremiumUnlockedNotification(false);
  EXPECT_FALSE(UserData::HasPremiumUnlockedNotification());
}

TEST_F(UserDataTest, KeyBalanceIsSixtyFourBitAcrossARestart) {
  // This is 2147483653, just past the 32-bit maximum of 2147483647. Cut to 32 bits it would come
  // back as -2147483643.
  constexpr int64_t kBig = (int64_t{1} << 31) + 5;
  EXPECT_EQ(UserData::Keys(), 0);
  UserData::AddKeys(kBig, false);
  EXPECT_EQ(UserData::Keys(), kBig);
  EXPECT_EQ(SecurePrefs::GetLong("currency_key"), kBig);
  Restart();
  EXPECT_EQ(UserData::Keys(), kBig) << "the stored balance is not cut to 32 bits when read back";
  UserData::ConsumeKeys(10, false);
  EXPECT_EQ(UserData::Keys(), kBig - 10);
  // The second restart shows that spending is saved too, not just subtracted from the cached
  // balance.
  Restart();
  EXPECT_EQ(UserData::Keys(), kBig - 10);
}

TEST_F(UserDataTest, NonPositiveKeyAmountsChangeNothing) {
  UserData::AddKeys(7, true);
  // Even a silent add enters the accumulators, so they are emptied to leave the checks below with
  // nothing but the loop's effects.
  UserData::ClearAccumulatedKeysAndItems();
  int events = 0;
  auto added = UserData::onKeysAdded.Subscribe([&] { ++events; });
  auto reduced = UserData::onKeysReduced.Subscribe([&] { ++events; });
  for (int64_t amount : {int64_t{0}, int64_t{-5}}) {
    // A negative add must not work as a spend, nor a negative spend as an add; either would move
    // the balance away from 7.
    UserData::AddKeys(amount, false);
    UserData::ConsumeKeys(amount, false);
  }
  EXPECT_EQ(events, 0);
  EXPECT_EQ(UserData::Keys(), 7);
  EXPECT_EQ(SecurePrefs::GetLong("currency_key"), 7);
  EXPECT_TRUE(UserData::GetAccumulatedProducts().virtualCurrencies.empty());
  EXPECT_EQ(UserData::GetAccumulatedConsumedKeys().amount, 0);
}

TEST_F(UserDataTest, KeyEventsSeeTheNewBalanceAndSilentAddsStillCount) {
  // No balance reaches -1, so it marks a listener that has not been called.
  int64_t seenOnAdd = -1, seenOnSpend = -1;
  auto added = UserData::onKeysAdded.Subscribe([&] { seenOnAdd = UserData::Keys(); });
  auto reduced = UserData::onKeysReduced.Subscribe([&] { seenOnSpend = UserData::Keys(); });
  UserData::AddKeys(30, true);
  EXPECT_EQ(seenOnAdd, -1) << "silent";
  UserData::AddKeys(5, false);
  EXPECT_EQ(seenOnAdd, 35);
  UserData::ConsumeKeys(20, false);
  EXPECT_EQ(seenOnSpend, 15);
  UserData::ConsumeKeys(1, true);
  // The balance is already 14; the listener still holds 15 because the last spend raised no event.
  EXPECT_EQ(seenOnSpend, 15) << "silent";

  const auto products = UserData::GetAccumulatedProducts();
  // The silent 30 and the announced 5 are reported together. Spending is summed separately, 20 + 1
  // = 21, and is not taken off the earnings.
  EXPECT_EQ(products.virtualCurrencies, (std::vector<Sticker::AnalyticsAmount>{{"key", "premium", 35}}));
  EXPECT_TRUE(UserData::GetAccumulatedProducts().virtualCurrencies.empty()) << "reported once";
  EXPECT_EQ(UserData::GetAccumulatedConsumedKeys(), (Sticker::AnalyticsAmount{"key", "premium", 21}));
  EXPECT_EQ(UserData::GetAccumulatedConsumedKeys().amount, 0);
}

TEST_F(UserDataTest, PowerupsNeedInitializeAndOnlyEarningsAreReported) {
  UserData::AddPowerup(PowerupType::Hint, 3);
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 0) << "no balance before Initialize";
  EXPECT_FALSE(SecurePrefs::HasKey("powerupsHint"));

  // Written straight to the store, so the balance of 4 can be seen only if Initialize loads it.
  SecurePrefs::SetInt("powerupsCompass", 4);
  UserData::Initialize();
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), 4);
  UserData::AddPowerup(PowerupType::None, 2);
  EXPECT_EQ(UserData::Powerup(PowerupType::None), 0);
  UserData::AddPowerup(PowerupType::Hint, 1);
  // A negative amount spends: the hint balance returns to 0, but the one hint earned before it
  // stays in the report.
  UserData::AddPowerup(PowerupType::Hint, -1);
  UserData::AddPowerup(PowerupType::Compass, 2);
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 0);
  EXPECT_EQ(SecurePrefs::GetInt("powerupsHint"), 0);
  EXPECT_EQ(SecurePrefs::GetInt("powerupsCompass"), 6);

  const auto reward = UserData::GetAccumulatedRewards("level_win");
  EXPECT_EQ(reward.name, "level_win");
  // The compass amount is the 2 added here without the 4 loaded from the store. Items come out
  // with compass ahead of hint although the hint was added first.
  EXPECT_EQ(reward.products.items, (std::vector<Sticker::AnalyticsAmount>{{"compass", "power_up", 2},
                                                                           {"hint", "power_up", 1}}));
  // Rewards and products draw on the same accumulated items, so taking the rewards leaves nothing
  // to report a second time.
  EXPECT_TRUE(UserData::GetAccumulatedProducts().items.empty());
}

// Each balance and counter next to its type's maximum: one more holds it there, in memory and
// in the store, instead of wrapping round to a negative number that a save would keep.
TEST_F(UserDataTest, BalancesAndCountersHoldAtTheirMaximum) {
  constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
  // The balances start one below their maximum, so adding 5 has to cross it, while the counters
  // start on it and must not move.
  SecurePrefs::SetInt("powerupsHint", kIntMax - 1);
  SecurePrefs::SetLong("currency_key", kLongMax - 1);
  for (const char* counter : {"sticker_counter", "rewardedCount", "interstitialCount", "vip_rvcount_3"})
    SecurePrefs::SetInt(counter, kIntMax);
  // The values above went into the store without passing through UserData, so they have to be
  // loaded before anything is added.
  Restart();

  UserData::AddPowerup(PowerupType::Hint, 5);
  UserData::AddPowerup(PowerupType::Hint, kIntMax);
  UserData::AddKeys(5, false);
  UserData::AddKeys(kLongMax, true);
  UserData::AddStickerCount(1);
  UserData::IncrementRewardedCount();
  UserData::IncrementInterstitialCount();
  UserData::IncreaseVipWatchRvCount(3);

  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), kIntMax);
  EXPECT_EQ(SecurePrefs::GetInt("powerupsHint"), kIntMax);
  EXPECT_EQ(UserData::Keys(), kLongMax);
  EXPECT_EQ(SecurePrefs::GetLong("currency_key"), kLongMax);
  EXPECT_EQ(UserData::GetStickerCount(), kIntMax);
  EXPECT_EQ(UserData::RewardedCount(), kIntMax);
  EXPECT_EQ(UserData::InterstitialCount(), kIntMax);
  EXPECT_EQ(UserData::GetVipWatchRvCount(3), kIntMax);
  const auto products = UserData::GetAccumulatedProducts();
  // The report sums the amounts asked for, not the single key that still fitted, and is capped as
  // well: 5 plus kLongMax stays at kLongMax. The hints follow the same rule.
  EXPECT_EQ(products.virtualCurrencies, (std::vector<Sticker::AnalyticsAmount>{{"key", "premium", kLongMax}}));
  EXPECT_EQ(products.items, (std::vector<Sticker::AnalyticsAmount>{{"hint", "power_up", kIntMax}}));

  UserData::ConsumeKeys(kLongMax, false);
  // Spending the full maximum from a capped balance ends exactly at 0. The negated maximum still
  // fits in 32 bits, as the range reaches one further below zero.
  UserData::AddPowerup(PowerupType::Hint, -kIntMax);
  EXPECT_EQ(UserData::Keys(), 0);
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 0);
}

TEST_F(UserDataTest, ANegativeSavedBalanceReadsAsNoneAndIsLogged) {
  SecurePrefs::SetLong("currency_key", -3);
  // The smallest value is the extreme case, since it has no positive counterpart in 32 bits.
  SecurePrefs::SetInt("powerupsHint", std::numeric_limits<int32_t>::min());
  SecurePrefs::SetInt("powerupsCompass", -1);
  Restart();
  EXPECT_EQ(UserData::Keys(), 0);
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 0);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), 0);
  for (const char* key : {"currency_key", "powerupsHint", "powerupsCompass"})
    EXPECT_TRUE(logs.Contains(std::string("The saved balance ") + key)) << key;
  // Adding counts from the 0 that was read, not from the damaged value: the store ends at 2, where
  // -3 + 2 would have left -1.
  UserData::AddKeys(2, false);
  UserData::AddPowerup(PowerupType::Compass, 1);
  EXPECT_EQ(SecurePrefs::GetLong("currency_key"), 2);
  EXPECT_EQ(SecurePrefs::GetInt("powerupsCompass"), 1);
}

TEST_F(UserDataTest, StartingPowerupsAreGrantedOnlyOnceAndNotReported) {
  // Powerups have no balance to add to before Initialize, so the store is loaded ahead of the
  // gift.
  Restart();
  UserData::InitializeStartingPowerup();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 1);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), 1);
  EXPECT_TRUE(SecurePrefs::GetBool("startDataLoaded"));
  EXPECT_TRUE(UserData::GetAccumulatedProducts().items.empty()) << "the gift is not an earning";

  // The repeat is tried both in the same run and after a restart, where only the saved
  // startDataLoaded flag can hold the gift back.
  UserData::InitializeStartingPowerup();
  Restart();
  UserData::InitializeStartingPowerup();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 1);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), 1);

  // A deleted account starts over and gets the gift again.
  SecurePrefs::Clear();
  Restart();
  // The arguments are the hint and compass amounts, in that order. The gift is given again because
  // clearing the store removed the flag with everything else.
  UserData::InitializeStartingPowerup(2, 0);
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 2);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), 0);
}

TEST_F(UserDataTest, DamagedSavedLevelReadsAsNoStateAndIsDeleted) {
  // Three ways to be unreadable: text that is not JSON, valid JSON that is no object, and an
  // object whose field has the wrong type.
  for (const char* text : {"{not json", "[1, 2]", R"({"placedStickers": "three"})"}) {
    SecurePrefs::SetString("hard_world_info_2", text);
    EXPECT_FALSE(UserData::GetLevelInfo(LevelMode::Hard, 2)) << text;
    EXPECT_FALSE(SecurePrefs::HasKey("hard_world_info_2")) << text;
    EXPECT_TRUE(logs.Contains("Saved level hard_world_info_2 cannot be read")) << text;
    // The read above deleted the entry, so the text is put back to make LoadLevel meet the damage
    // itself instead of a missing key.
    SecurePrefs::SetString("hard_world_info_2", text);
    EXPECT_EQ(UserData::LoadLevel(LevelMode::Hard, 2), LevelInfo{}) << text;
    EXPECT_FALSE(SecurePrefs::HasKey("hard_world_info_2")) << text;
  }
}

TEST_F(UserDataTest, LevelIsCompletedOnlyWithEveryStickerPlacedAndADescriptor) {
  WriteDescriptor("Metadata/level_1.json", 30);
  // One short of the descriptor's 30, so the first save holds stickers 0 to 28 and must not count
  // as completed.
  std::vector<int32_t> placed(29);
  for (int i = 0; i < 29; ++i) placed[i] = i;
  EXPECT_FALSE(UserData::IsLevelCompleted(LevelMode::Normal, 1)) << "no saved state";
  UserData::SaveLevel(LevelMode::Normal, 1, placed, {}, 0);
  EXPECT_FALSE(UserData::IsLevelCompleted(LevelMode::Normal, 1));
  placed.push_back(29);
  UserData::SaveLevel(LevelMode::Normal, 1, placed, {}, 0);
  EXPECT_TRUE(UserData::IsLevelCompleted(LevelMode::Normal, 1));

  // Level 2 has all 30 stickers saved, but only level_1.json was written, so there is no count to
  // compare them with.
  UserData::SaveLevel(LevelMode::Normal, 2, placed, {}, 0);
  EXPECT_FALSE(UserData::IsLevelCompleted(LevelMode::Normal, 2)) << "a missing descriptor is not completed";
}

TEST_F(UserDataTest, HighestCompletedNormalLevelCountsTheUnbrokenRunOfWins) {
  Orvo::Chapter chapter;
  chapter.levelType = "Main";
  chapter.levelCount = 3;
  EXPECT_EQ(UserData::HighestCompletedNormalLevel(), 0) << "no chapter attached";
  LevelMode::Normal.AssignChapter(&chapter);
  EXPECT_EQ(UserData::HighestCompletedNormalLevel(), 0);
  // Level 3 is left out, so the run ends at 2 and the win on level 4 does not count. The wins are
  // filed under "main" and still match the chapter's "Main".
  for (int64_t level : {1, 2, 4}) Orvo::Level::Complete("main", level, 1, 0);
  EXPECT_EQ(UserData::HighestCompletedNormalLevel(), 2);
  Orvo::Level::Complete("main", 3, 1, 0);
  // Wins now run unbroken from 1 to 4, yet the answer is 3 because the chapter has only three
  // levels.
  EXPECT_EQ(UserData::HighestCompletedNormalLevel(), 3) << "stops at the chapter's level count";
  Orvo::Level::Complete("premium", 1, 1, 0);
  EXPECT_EQ(UserData::HighestCompletedNormalLevel(), 3);
}

}  // namespace
