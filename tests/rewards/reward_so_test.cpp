// Reward assets: their content form, how they grant into the player's data and how they double.
#include <fstream>
#include <memory>
#include <string>

#include "../startup/startup_fixture.h"
#include "engine/core/log.h"
#include "engine/json/content_warnings.h"
#include "engine/json/json.h"
#include "playscreen/rewards/reward_so.h"

namespace {

using Sticker::PowerupType;
using Sticker::RewardBundleSO;
using Sticker::RewardKind;
using Sticker::RewardSO;
using Sticker::UserData;

// Text that is not valid JSON fails the running test and gives null with `error` left as it was;
// `error` is filled by FromJson alone. The name "test" passed here is what warnings about the
// reward begin with, which the malformed cases check.
std::shared_ptr<const RewardSO> FromText(const std::string& text, std::string* error) {
  auto json = Engine::Json::Parse(text);
  EXPECT_TRUE(json) << text;
  return json ? RewardSO::FromJson(*json, "test", error) : nullptr;
}

struct BadCase {
  const char* json;
  const char* error;
};

class RewardFormTest : public ::testing::TestWithParam<BadCase> {};

// The root is set first because one case names a reward, "no_such_reward", that has to be looked
// up in the content under Rewards/ and not found there.
TEST_P(RewardFormTest, MalformedRewardsAreRefusedWithTheirReason) {
  Engine::Resources::SetRoot(std::string(STICKER_BINARY_DIR) + "/content");
  std::string error;
  EXPECT_EQ(FromText(GetParam().json, &error), nullptr);
  // A substring is enough, so each case holds just the telling part of its message.
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  // No warning at all passes too; the loop only demands that one that was raised names its reward.
  for (const std::string& warning : Engine::ContentWarnings::Take())
    EXPECT_TRUE(warning.starts_with("test: ")) << warning;
}

// Amounts are tried at 0 and 10001, one step outside 1..10000, and at 2147483647 and 3000000000,
// the second of which does not fit a 32-bit int; both must be refused by range and not wrap. In a
// bundle the message names the entry by its index from 0: with a good key first and "gem" second
// it is "entry 1".
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardFormTest,
    ::testing::Values(BadCase{R"([1])", "an object"}, BadCase{R"({"type":"coin"})", "unknown reward type"},
                      BadCase{R"({"type":"powerup","powerup":"Magnet"})", "unknown powerup"},
                      BadCase{R"({"type":"key","amount":-2})", "out of range"},
                      BadCase{R"({"type":"key","amount":1.5})", "whole number"},
                      BadCase{R"({"type":"key","amount":3000000000})", "out of range"},
                      BadCase{R"({"type":"key","amount":0})", "\"amount\" 0 is out of range 1..10000"},
                      BadCase{R"({"type":"powerup","powerup":"Hint","amount":10001})", "out of range 1..10000"},
                      BadCase{R"({"type":"key","amount":2147483647})", "out of range"},
                      BadCase{R"({"type":"bundle","amount":0,"rewards":[{"type":"key"}]})", "out of range"},
                      BadCase{R"({"type":"bundle","rewards":[{"type":"key","amount":20000}]})", "entry 0"},
                      BadCase{R"({"type":"bundle","rewards":[]})", "non-empty"},
                      BadCase{R"({"type":"bundle"})", "non-empty"},
                      BadCase{R"({"type":"bundle","rewards":["no_such_reward"]})", "no reward \"Rewards/no_such_reward\""},
                      BadCase{R"({"type":"bundle","rewards":[{"type":"key"},{"type":"gem"}]})", "entry 1"}));

// Together with the refused 0 and 10001 above, this fixes the range as inclusive at both ends.
TEST(RewardForm, TheAmountRangeHoldsBothEnds) {
  for (int amount : {RewardSO::kMinAmount, RewardSO::kMaxAmount}) {
    std::string error;
    auto reward = FromText(R"({"type":"key","amount":)" + std::to_string(amount) + "}", &error);
    ASSERT_TRUE(reward) << error;
    EXPECT_EQ(reward->Amount(), amount);
  }
}

TEST(RewardLoad, TheShippedRewardsLoadAsTheirKinds) {
  Engine::Resources::SetRoot(std::string(STICKER_BINARY_DIR) + "/content");
  auto hint = RewardSO::Load("Rewards/hint_1");
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->Kind(), RewardKind::PowerUp);
  EXPECT_EQ(hint->FlyInPowerupType(), PowerupType::Hint);
  EXPECT_EQ(hint->Amount(), 1);
  EXPECT_EQ(hint->Name(), "hint_1");
  EXPECT_EQ(hint->IconRewardPopUp(), "hint");
  // These names lack the "Rewards/" folder that the others carry, so Load has to accept both
  // forms.
  for (int keys : {1, 2, 3, 5}) {
    auto key = RewardSO::Load("key_" + std::to_string(keys));
    ASSERT_TRUE(key) << keys;
    EXPECT_EQ(key->Kind(), RewardKind::Key);
    EXPECT_EQ(key->Amount(), keys);
  }
  auto bundle = RewardSO::Load("Rewards/bundle_hint_compass");
  ASSERT_TRUE(bundle);
  ASSERT_TRUE(bundle->IsBundle());
  auto items = bundle->BundleItems();
  // The size is asserted before indexing, so a short bundle ends the test here instead of reading
  // past its items.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->FlyInPowerupType(), PowerupType::Hint);
  EXPECT_EQ(items[1]->FlyInPowerupType(), PowerupType::Compass);
}

// loop.json lists itself as its own reward, so loading it would never end without a limit on
// depth; the "too deep" line shows that the limit stopped it.
TEST(RewardLoad, MissingAndLoopingRewardsGiveNullAndALogLine) {
  TempFolder temp;
  std::filesystem::create_directories(temp.path() / "Rewards");
  std::ofstream(temp.path() / "Rewards/loop.json") << R"({"type":"bundle","rewards":["loop"]})";
  std::ofstream(temp.path() / "Rewards/broken.json") << R"({"type":)";
  Engine::Resources::SetRoot(temp.path());
  // The capture has to exist before the loads, as their log lines are what it is searched for.
  Engine::Log::Capture capture;
  EXPECT_EQ(RewardSO::Load("Rewards/missing"), nullptr);
  EXPECT_EQ(RewardSO::Load("Rewards/loop"), nullptr);
  EXPECT_EQ(RewardSO::Load("Rewards/broken"), nullptr);
  EXPECT_TRUE(capture.Contains("no reward \"Rewards/missing\""));
  EXPECT_TRUE(capture.Contains("too deep"));
  EXPECT_TRUE(capture.Contains("Rewards/broken"));
  // The root outlasts this test, so it is pointed back at the built content. Only EXPECT checks
  // stand above, so a failed one still reaches this line.
  Engine::Resources::SetRoot(std::string(STICKER_BINARY_DIR) + "/content");
}

// The static Double builds a reward and leaves its argument alone, unlike the member Double, which
// grants to the player.
TEST(RewardDouble, ADoubledBundleIsANewBundleAndTheOriginalKeepsItsAmounts) {
  std::string error;
  auto bundle = FromText(R"({"type":"bundle","amount":1,"rewards":[{"type":"powerup","powerup":"Hint","amount":5},
                                                                   {"type":"key","amount":2}]})",
                         &error);
  ASSERT_TRUE(bundle) << error;
  auto doubled = RewardSO::Double(*bundle);
  ASSERT_TRUE(doubled->IsBundle());
  // The bundle's own amount stays 1 and its entries carry the doubling, 5 to 10 and 2 to 4;
  // doubling both would multiply the rewards by four.
  EXPECT_EQ(doubled->Amount(), 1);
  EXPECT_EQ(doubled->BundleItems()[0]->FlyInAmount(), 10);
  EXPECT_EQ(doubled->BundleItems()[1]->FlyInAmount(), 4);
  EXPECT_EQ(bundle->BundleItems()[0]->FlyInAmount(), 5);
  EXPECT_EQ(bundle->BundleItems()[1]->FlyInAmount(), 2);
}

// Grants go into the real player data of a launched app.
class RewardGrantTest : public StartupTest {
 protected:
  // The app is launched on top of the base fixture's set-up and runs for a second before a test
  // reads its starting counts.
  void SetUp() override {
    StartupTest::SetUp();
    Launch();
    Seconds(1);
  }
};

TEST_F(RewardGrantTest, ClaimGrantsTheAmountAndDoubleGrantsItOnceMore) {
  // Starting counts are kept and differences checked, so the test does not depend on what a new
  // player owns.
  const int32_t hints = UserData::Powerup(PowerupType::Hint);
  const int32_t compasses = UserData::Powerup(PowerupType::Compass);
  const int64_t keys = UserData::Keys();
  // Declared before the subscription, whose callback holds it by reference, so it outlives that
  // callback.
  int keyEvents = 0;
  Engine::Subscription added = UserData::onKeysAdded.Subscribe([&keyEvents] { ++keyEvents; });

  RewardSO::Load("Rewards/hint_1")->Claim();
  RewardSO::Load("Rewards/key_3")->Claim();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), hints + 1);
  EXPECT_EQ(UserData::Keys(), keys + 3);
  // Claimed keys are silent: whoever shows them flies them in.
  EXPECT_EQ(keyEvents, 0);

  // Double adds the amount once more, so keys go from +3 to +6, and unlike Claim it raises
  // onKeysAdded.
  RewardSO::Load("Rewards/key_3")->Double();
  EXPECT_EQ(UserData::Keys(), keys + 6);
  EXPECT_EQ(keyEvents, 1);

  auto bundle = RewardSO::Load("Rewards/bundle_hint_compass");
  bundle->Claim();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), hints + 2);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), compasses + 1);
  // Doubling a bundle grants each of its rewards once more.
  bundle->Double();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), hints + 3);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), compasses + 2);
}

// The reward is built directly with amount 4, so a grant that fell through to either powerup would
// show in its count.
TEST_F(RewardGrantTest, APowerupRewardOfNoTypeGrantsNothing) {
  const int32_t hints = UserData::Powerup(PowerupType::Hint);
  const int32_t compasses = UserData::Powerup(PowerupType::Compass);
  Sticker::RewardPowerUpSO none("none", PowerupType::None, 4);
  none.Claim();
  none.Double();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), hints);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), compasses);
}

}  // namespace
