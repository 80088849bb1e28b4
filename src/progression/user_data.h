#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "board/level_info.h"
#include "progression/level_mode.h"

namespace Sticker {

// The player's saved data that a level reads and writes, kept in the device preferences.
// Without preferences installed nothing is stored and every read gives its default.
class UserData {
 public:
  static std::string LevelInfoKey(const LevelMode& mode, int64_t level);
  static bool HasLevelInfo(const LevelMode& mode, int64_t level);
  // Nothing when there is no saved state or it cannot be read (logged).
  static std::optional<LevelInfo> GetLevelInfo(const LevelMode& mode, int64_t level);
  static void SaveLevel(const LevelMode& mode, int64_t level, const LevelInfo& info);

  static int GetStickerCount();
  static void AddStickerCount(int amount);

  static bool IsStickerAnimationDisabled();
  static void SetStickerAnimationDisabled(bool disabled);

  static bool HasPlayedReverseMechanic();
  static void SetHasPlayedReverseMechanic(bool played);

  static bool HasOpenDailyChallenge(int64_t level);
  static void SetHasOpenDailyChallenge(int64_t level, bool opened);
};

}  // namespace Sticker
