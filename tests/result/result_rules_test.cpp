// Which way on the result screen offers, per mode and outcome, and its bonus placements.
#include <gtest/gtest.h>

#include <string>

#include "progression/model/level_mode.h"
#include "progression/model/result_rules.h"

namespace {

using Sticker::LevelMode;
using Sticker::ResultContext;
using Sticker::ResultNavigation;
using Sticker::ResultRules;

// One row for ChooseNavigation: the fields that vary between cases and the single way on that must
// come out. In the rows where no level follows, nextLevelNumber is -1.
struct NavigationCase {
  const char* name;
  const LevelMode* mode;
  bool newLevel;
  bool forceMenu;
  int nextLevelNumber;
  ResultNavigation expected;
};

TEST(ResultRulesTest, ExactlyOneWayOnPerModeAndOutcome) {
  // In the main mode a forced menu wins over an available next level, and running out of levels
  // leads to the hard mode. Premium, collection, daily and VIP go to the menu even when a new
  // level is available.
  const NavigationCase cases[] = {
      {"main", &LevelMode::Normal, true, false, 2, ResultNavigation::Next},
      {"main, sent to the menu", &LevelMode::Normal, true, true, 2, ResultNavigation::Menu},
      {"main, last level", &LevelMode::Normal, false, false, -1, ResultNavigation::HardMode},
      {"premium", &LevelMode::Premium, true, false, 2, ResultNavigation::Menu},
      {"collection", &LevelMode::Collection, true, false, 2, ResultNavigation::Menu},
      {"daily", &LevelMode::Daily, true, false, 2, ResultNavigation::Menu},
      {"daily, last", &LevelMode::Daily, false, false, -1, ResultNavigation::Menu},
      {"hard", &LevelMode::Hard, true, false, 3, ResultNavigation::Next},
      {"hard, next not open", &LevelMode::Hard, true, false, 30, ResultNavigation::Menu},
      {"hard, none left", &LevelMode::Hard, false, false, -1, ResultNavigation::Menu},
      {"vip", &LevelMode::Vip, true, false, 2, ResultNavigation::Menu},
  };
  for (const auto& c : cases) {
    // A new context for each row, so no field carries over from the case before.
    ResultContext ctx;
    ctx.mode = c.mode;
    ctx.level = 1;
    ctx.levelCount = 20;
    ctx.isNewLevelAvailable = c.newLevel;
    ctx.forceRedirectToMenu = c.forceMenu;
    ctx.nextLevelNumber = c.nextLevelNumber;
    // Decides the two hard rows that have a new level: 3 is within the 20 unlocked and gives Next,
    // 30 is beyond them and gives Menu.
    ctx.hardUnlockedCount = 20;
    EXPECT_EQ(ResultRules::ChooseNavigation(ctx), c.expected) << c.name;
  }
}

// One context is changed step by step, so each check depends on the fields set before it. Level 3
// of the main mode unlocks premium and level 10 the hard mode.
TEST(ResultRulesTest, UnlockLabelsOnlyOnTheFirstWinOfTheirLevel) {
  ResultContext ctx;
  ctx.mode = &LevelMode::Normal;
  ctx.level = 3;
  EXPECT_TRUE(ResultRules::CanShowLabelPremiumUnlocked(ctx));
  EXPECT_FALSE(ResultRules::CanShowLabelHardModeUnlocked(ctx));
  ctx.isReplay = true;
  EXPECT_FALSE(ResultRules::CanShowLabelPremiumUnlocked(ctx));
  // Cleared again, or the replay alone would hide the hard mode label at level 10.
  ctx.isReplay = false;
  ctx.level = 10;
  EXPECT_TRUE(ResultRules::CanShowLabelHardModeUnlocked(ctx));
  // Still level 10 and a first win, so the mode is the one thing that takes the label away.
  ctx.mode = &LevelMode::Premium;
  EXPECT_FALSE(ResultRules::CanShowLabelHardModeUnlocked(ctx));
}

// The function answers whether the text is hidden, so false means that it is shown.
TEST(ResultRulesTest, NewLevelTextHiddenOnAReplayAndOutsideTheMainMode) {
  ResultContext ctx;
  ctx.mode = &LevelMode::Normal;
  ctx.level = 4;
  ctx.levelCount = 30;
  EXPECT_FALSE(ResultRules::IsDisableUnlockNextBookText(ctx));
  ctx.isReplay = true;
  EXPECT_TRUE(ResultRules::IsDisableUnlockNextBookText(ctx));
  ctx.level = 30;  // the mode's last level says its thanks even on a replay
  EXPECT_FALSE(ResultRules::IsDisableUnlockNextBookText(ctx));
  // The level is still 30 of 30 and a replay, which showed the text in the main mode; the
  // exception for the last level does not hold for daily levels.
  ctx.mode = &LevelMode::Daily;
  EXPECT_TRUE(ResultRules::IsDisableUnlockNextBookText(ctx));
}

TEST(ResultRulesTest, BonusPlacementsFollowTheModeAndTheReward) {
  ResultContext ctx;
  ctx.mode = &LevelMode::Normal;
  EXPECT_EQ(ResultRules::BonusPlacement(ctx), "normal_mode_bonus_reward");
  ctx.mode = &LevelMode::Hard;
  ctx.hasLevelReward = true;
  // Checked by its ending and by having no capitals, so a mode name put in front must be in lower
  // case.
  const std::string hard = ResultRules::BonusPlacement(ctx);
  EXPECT_NE(hard.find("_mode_multiplier"), std::string::npos) << hard;
  EXPECT_EQ(hard.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << hard;
}

}  // namespace
