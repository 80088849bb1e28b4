#pragma once
#include <cstdint>
#include <string>

namespace Sticker {

class LevelMode;

// What the result screen knows about the won level, fixed when the screen is set up. The
// scores are those from before the win was recorded.
struct ResultContext {
  const LevelMode* mode = nullptr;
  int64_t level = 0;
  int64_t levelCount = 0;
  // The level had a score before this win: it was played again.
  bool isReplay = false;
  // The mode has a level to go on to (set at the win).
  bool isNewLevelAvailable = false;
  bool forceRedirectToMenu = false;
  bool hideBoard = false;
  // Hard mode: the level the next button opens and how many hard levels are open.
  int nextLevelNumber = -1;
  int64_t hardUnlockedCount = 0;
  int collectibleCount = 0;
  bool hasLevelReward = false;
};

// The one way on the result screen ends with.
enum class ResultNavigation { Next, Menu, HardMode };

// The result screen's decisions, apart from its widgets so each mode's outcome can be read
// off a table. No level is opened early through an ad yet, so those exceptions never apply.
class ResultRules {
 public:
  static bool HasCollectibleStickers(const ResultContext& c);
  static bool CanShowButtonNext(const ResultContext& c);
  static bool CanShowButtonViewHardMode(const ResultContext& c);
  static bool CanShowLabelPremiumUnlocked(const ResultContext& c);
  static bool CanShowLabelHardModeUnlocked(const ResultContext& c);
  static bool IsDisableUnlockNextBookText(const ResultContext& c);
  static ResultNavigation ChooseNavigation(const ResultContext& c);
  static std::string NewBookInfoText(const ResultContext& c);
  // The bonus button's ad placement, for the level's own reward or for a bonus reward.
  static std::string BonusPlacement(const ResultContext& c);
};

}  // namespace Sticker
