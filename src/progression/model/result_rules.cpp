/*
 * Pure decisions over a ResultContext: which buttons and labels apply, where the screen leads, and
 * which texts it uses. ChooseNavigation builds on the two button rules, so a change to either also
 * changes the way out.
 */
#include "progression/model/result_rules.h"

#include <algorithm>
#include <cctype>

#include "progression/model/level_gates.h"
#include "progression/model/level_mode.h"

namespace Sticker {

namespace {

// A context without a mode matches none of them.
bool Is(const ResultContext& c, const LevelMode& mode) { return c.mode && *c.mode == mode; }

std::string Lower(std::string text) {
  // Taking unsigned char matters: std::tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return text;
}

}  // namespace

bool ResultRules::HasCollectibleStickers(const ResultContext& c) { return c.collectibleCount > 0 && !c.isReplay; }

bool ResultRules::CanShowButtonNext(const ResultContext& c) {
  // With 11 hard levels open, next level 11 shows the button and 12 does not; the default of -1
  // never does.
  if (Is(c, LevelMode::Hard)) return c.nextLevelNumber > 0 && c.hardUnlockedCount >= c.nextLevelNumber;
  if (Is(c, LevelMode::Normal)) return c.isNewLevelAvailable && !c.forceRedirectToMenu;
  return false;
}

bool ResultRules::CanShowButtonViewHardMode(const ResultContext& c) {
  return Is(c, LevelMode::Normal) && !c.isNewLevelAvailable;
}

bool ResultRules::CanShowLabelPremiumUnlocked(const ResultContext& c) {
  return Is(c, LevelMode::Normal) && c.level == LevelGates::MinLevelToPlayPremium && !c.isReplay;
}

bool ResultRules::CanShowLabelHardModeUnlocked(const ResultContext& c) {
  return Is(c, LevelMode::Normal) && c.level == LevelGates::MinLevelToPlayHard && !c.isReplay;
}

bool ResultRules::IsDisableUnlockNextBookText(const ResultContext& c) {
  if (!Is(c, LevelMode::Normal)) return true;
  // On a 20-level main shelf, replaying level 5 gives true; replaying level 20 or a first win
  // gives false.
  return c.isReplay && c.level < c.levelCount;
}

ResultNavigation ResultRules::ChooseNavigation(const ResultContext& c) {
  if (c.isNewLevelAvailable) return CanShowButtonNext(c) ? ResultNavigation::Next : ResultNavigation::Menu;
  return CanShowButtonViewHardMode(c) ? ResultNavigation::HardMode : ResultNavigation::Menu;
}

std::string ResultRules::NewBookInfoText(const ResultContext& c) {
  return c.isNewLevelAvailable ? "new level\nunlocked" : "thanks for\nplaying!";
}

std::string ResultRules::BonusPlacement(const ResultContext& c) {
  // The main mode's mission name is "Level", so its multiplier is "level_mode_multiplier" while
  // its bonus is "normal_mode_bonus_reward".
  const std::string mission = c.mode ? Lower(c.mode->MissionName) : std::string();
  if (c.hasLevelReward) return mission + "_mode_multiplier";
  return (Is(c, LevelMode::Normal) ? std::string("normal") : mission) + "_mode_bonus_reward";
}

}  // namespace Sticker
