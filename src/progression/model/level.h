#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Orvo {

// The player's progress per play mode, kept in the secure store under the mode id (the
// "type"): the level selected for play, the highest level ever won, and a score per level
// that is 1 once the level has been won. Which mode the next game screen opens is held in
// memory only and is "main" again at every launch.
class Level {
 public:
  // (type, score gained)
  static inline Engine::Event<std::string, float> OnGainScore;
  // (type, level that became playable)
  static inline Engine::Event<std::string, int64_t> OnUnlockLevel;
  // (type, level, score, time)
  static inline Engine::Event<std::string, int64_t, float, float> OnComplete;

  // "level_<type>", then "_<subKey>" when subKey is not empty.
  static std::string GetPrefsKey(std::string_view type, std::string_view subKey = {});

  static const std::string& SelectedType();
  static void Select(std::string_view type, int64_t level);
  // The selected type is "main" again, as at launch; the store is not touched.
  static void ResetSelectedType();
  // 1 on a fresh store, and 1 is stored then.
  static int64_t GetSelected(std::string_view type);
  // The highest level number ever won, not a count of won levels.
  static int64_t GetCompletedLevels(std::string_view type);
  // 0 when the level was never won.
  static float GetScore(std::string_view type, int64_t level);
  // Records a win: a better score, a higher highest-won number, and the three events.
  static void Complete(std::string_view type, int64_t level, float score, float time);

  // The first level after `current` up to levelCount that is not completed, else the first
  // one from 1 to current - 1; -1 when every level is completed.
  static int64_t NextUnfinishedLevel(int64_t levelCount, int64_t current,
                                     const std::function<bool(int64_t)>& isCompleted);
  // The main level to select after winning `current`: the one after the highest won, or
  // current + 1 when the highest won was unlocked early by an ad while the level before it
  // is still unwon. Nothing once the highest won has reached levelCount.
  static std::optional<int64_t> MainLevelAfterWin(int64_t current, int64_t levelCount,
                                                  const std::function<bool(int64_t)>& isUnlockedByAd);
};

}  // namespace Orvo
