// The reward a won hard or daily level pays on the result screen: what is granted, when, and
// how the card lists it and doubles it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_reset.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debug/state_report.h"
#include "engine/frame_modules.h"
#include "playscreen/result/result_presenter.h"
#include "playscreen/result/result_ui_controller.h"
#include "playscreen/rewards/reward_group_ui.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/model/chapters_setup.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Sticker::LevelMode;
using Sticker::PowerupType;
using Sticker::ResultUIController;
using Sticker::UserData;

// Plays whole wins against the shipped content: the presenter builds the real result screen, and
// the tests compare the player's wallet and the state report before and after. App state is reset
// on both sides of each test, but wins within one test add up.
class ResultLevelRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    Engine::EnsureFrameModules();
    // The root has to be set before the chapters are attached and levels are looked up, since the
    // expected rewards are those of the built content.
    Engine::Resources::SetRoot(std::string(STICKER_BINARY_DIR) + "/content");
    ASSERT_TRUE(Tamber::SecurePrefs::Init("0123456789abcdef", "abcdefghijklmnop"));
    Sticker::ChaptersSetup::AttachAll();
    UserData::Initialize();
  }
  void TearDown() override { App::ResetGameState(); }

  // The player's keys, hints and compasses.
  static std::vector<int64_t> Wallet() {
    return {UserData::Keys(), UserData::Powerup(PowerupType::Hint), UserData::Powerup(PowerupType::Compass)};
  }
  // The screen a win of `level` builds, shown, its timeline played.
  ResultUIController* Win(const LevelMode& mode, int64_t level) {
    // A screen left by an earlier win is removed at once by the flush, so Instance() below can
    // only return the one this win creates.
    if (ResultUIController* old = ResultUIController::Instance()) {
      Engine::Destroy(old->gameObject());
      Engine::World::Get().FlushDestroyed();
    }
    presenter_.Prepare(mode, level, 0, [] {});
    // The win is recorded after the screen is prepared, as the level does.
    Orvo::Level::Complete(mode.id, level, 1, 0);
    presenter_.Present(true, mode.LoadMetadata(level), mode == LevelMode::Daily);
    // 240 steps of 1/60 second are 4 seconds of screen time, enough for the timeline to reach the
    // reward.
    for (int i = 0; i < 240; ++i) Engine::World::Get().Step(1.0f / 60);
    return ResultUIController::Instance();
  }
  // Reads the list through the state report, as text, and gives null when the screen shows no
  // reward.
  static Engine::Json ListedRewards() {
    return Engine::StateReport::Get().Build().Get("result").Get("rewards");
  }

 private:
  // Kept for the whole test, so successive wins go through the same presenter.
  Sticker::ResultPresenter presenter_;
};

TEST_F(ResultLevelRewardTest, HardLevelsPayOnTheirFirstWinDailyLevelsOnEveryWinOtherModesNever) {
  struct Case {
    const char* about;
    const LevelMode* mode;
    int64_t level;
    std::vector<int64_t> gained;  // keys, hints, compasses
    std::vector<std::string> listed;
  };
  // The shipped lists: hard 1 a key, hard 4 a hint and a compass, hard 11 the list again
  // from its start; daily 2 a compass.
  const Case cases[] = {
      {"hard 1, first win", &LevelMode::Hard, 1, {1, 0, 0}, {"x1"}},
      {"hard 1 won again", &LevelMode::Hard, 1, {0, 0, 0}, {}},
      {"hard 4, a bundle", &LevelMode::Hard, 4, {0, 1, 1}, {"x1", "x1"}},
      {"hard 11, past the list's end", &LevelMode::Hard, 11, {1, 0, 0}, {"x1"}},
      {"daily 2", &LevelMode::Daily, 2, {0, 0, 1}, {"x1"}},
      {"daily 2 won again", &LevelMode::Daily, 2, {0, 0, 1}, {"x1"}},
      {"main 1", &LevelMode::Normal, 1, {0, 0, 0}, {}},
  };
  // The order of the cases matters: they share one saved state, so "won again" is a repeat only
  // because the row before it won the same level.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    // The wallet is read again for each case, as gains from earlier rows stay in it. The
    // difference is what this win paid.
    const std::vector<int64_t> before = Wallet();
    ResultUIController* result = Win(*c.mode, c.level);
    ASSERT_NE(result, nullptr);
    const std::vector<int64_t> after = Wallet();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(after[i] - before[i], c.gained[i]) << "item " << i;
    const Engine::Json listed = ListedRewards();
    // With nothing paid the report must have no rewards at all, not an empty list, and the
    // screen's context must agree.
    if (c.listed.empty()) {
      EXPECT_TRUE(listed.IsNull()) << listed.Dump();
      EXPECT_FALSE(result->Context().hasLevelReward);
      continue;
    }
    ASSERT_TRUE(listed.IsArray()) << listed.Dump();
    // Stops the test on a wrong length, so the loop below does not index past the list.
    ASSERT_EQ(listed.Size(), c.listed.size());
    for (size_t i = 0; i < c.listed.size(); ++i) EXPECT_EQ(listed[i].AsString(), c.listed[i]);
  }
}

// Works on the card's reward group alone, with rewards made by hand, so no content root or saved
// data is needed.
TEST(RewardGroup, ABundleListsEachItemAndTheDoubleShowsTwiceEachAmountInTurn) {
  App::ResetGameState();
  Engine::EnsureFrameModules();
  auto bundle = std::make_shared<Sticker::RewardBundleSO>(
      "bundle", std::vector<std::shared_ptr<const Sticker::RewardSO>>{
                    std::make_shared<Sticker::RewardKeySO>("keys", 2),
                    std::make_shared<Sticker::RewardPowerUpSO>("hints", PowerupType::Hint, 3)});
  auto* group = Sticker::RewardGroupUI::Create(nullptr, 800, 0);
  group->SetupReward(bundle);
  EXPECT_EQ(group->AmountTexts(), (std::vector<std::string>{"x2", "x3"}));
  // The bundle's two lines must be gone: a leftover would show as a second text.
  group->SetupReward(std::make_shared<Sticker::RewardKeySO>("key", 5));
  EXPECT_EQ(group->AmountTexts(), (std::vector<std::string>{"x5"})) << "a new reward replaces the lines";

  group->SetupReward(bundle);
  // Doubling changes what the lines show: 2 and 3 become 4 and 6. The bundle is shared, so if the
  // doubling were written into it, the next use would start from 4.
  group->SetDoubleAmount(true);
  EXPECT_EQ(group->AmountTexts(), (std::vector<std::string>{"x4", "x6"}));
  EXPECT_EQ(bundle->Rewards()[0]->Amount(), 2) << "the reward itself keeps its amounts";
  App::ResetGameState();
}

}  // namespace
