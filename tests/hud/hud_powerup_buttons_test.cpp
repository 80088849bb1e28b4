// Powerup rewards flying into their buttons.
#include <functional>
#include <memory>
#include <string>

#include "hud_fixture.h"
#include "playscreen/hud/fly_in_reward.h"
#include "playscreen/hud/reward_fly_in.h"

namespace HudTest {
namespace {

using Sticker::PowerupType;

// One reward and what its flight should look like. The reward is given as a function, so that it
// is built inside the running test and not when the table is set up.
struct RewardCase {
  const char* name;
  std::function<std::shared_ptr<Sticker::IFlyInReward>()> reward;
  // With -1 the reward's own count decides, as in three hints giving three icons. The icons need
  // not match a given amount: 12 shows as 5.
  int amount;
  int icons;             // icons in flight right after the call
  bool calledNextFrame;  // else only once the icons have arrived
};

class HudSpawnReward : public HudFixture, public ::testing::WithParamInterface<RewardCase> {};

// Whatever flies, the caller hears back exactly once.
TEST_P(HudSpawnReward, CallsItsCompletionExactlyOnce) {
  const RewardCase& c = GetParam();
  Build();
  // Stopped game time must hold up neither the icons nor the completion.
  Time::SetTimeScale(0);
  // SpawnReward gets only a raw pointer, so this shared pointer keeps the reward alive through the
  // flight. For the case without a reward it passes null.
  std::shared_ptr<Sticker::IFlyInReward> reward = c.reward();
  int calls = 0;
  hud->SpawnReward(reward.get(), {0, 0}, c.amount, [&] { ++calls; });
  EXPECT_EQ(calls, 0) << "never from inside the call";
  EXPECT_EQ(hud->FlyIn()->FlyingIcons(), c.icons);
  Step();
  EXPECT_EQ(calls, c.calledNextFrame ? 1 : 0);
  // Two seconds cover the late completions and would also expose a second call after an early one.
  StepSeconds(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(hud->FlyIn()->FlyingIcons(), 0);
}

using Reward = std::shared_ptr<Sticker::IFlyInReward>;
// The last argument turns each case's name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rewards, HudSpawnReward,
    ::testing::Values(
        RewardCase{"SingleHint", [] { return Reward(new Sticker::PowerupFlyInReward(PowerupType::Hint, 3)); }, -1, 3,
                   false},
        RewardCase{"SingleWithAmountGiven",
                   [] { return Reward(new Sticker::PowerupFlyInReward(PowerupType::Compass, 1)); }, 12, 5, false},
        RewardCase{"Bundle",
                   [] {
                     // Two hints and one compass make three icons, and the None entry adds
                     // nothing. A bundle reports back on the next frame although its icons are
                     // still flying.
                     return Reward(new Sticker::FlyInRewardBundle(
                         {std::make_shared<Sticker::PowerupFlyInReward>(PowerupType::Hint, 2),
                          std::make_shared<Sticker::PowerupFlyInReward>(PowerupType::Compass, 1),
                          std::make_shared<Sticker::PowerupFlyInReward>(PowerupType::None, 4)}));
                   },
                   -1, 3, true},
        RewardCase{"AmountZero", [] { return Reward(new Sticker::PowerupFlyInReward(PowerupType::Hint, 0)); }, -1, 0,
                   true},
        RewardCase{"NotAPowerup", [] { return Reward(new Sticker::PowerupFlyInReward(PowerupType::None, 2)); }, -1, 0,
                   true},
        RewardCase{"NoReward", [] { return Reward(); }, 5, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

using HudFlyIn = HudFixture;

TEST_F(HudFlyIn, IconsFlyIntoTheirButtonShowingTheFlyInCount) {
  Build();
  Sticker::PowerupFlyInReward reward(PowerupType::Compass, 2);
  // An empty completion is allowed.
  hud->SpawnReward(&reward, {0, 0}, -1, {});
  Step();
  ASSERT_EQ(hud->FlyIn()->FlyingIcons(), 2);
  StepSeconds(2);
  // Every icon has landed in the compass button's panel and is gone.
  EXPECT_EQ(hud->FlyIn()->transform()->childCount(), 0);
}

}  // namespace
}  // namespace HudTest
