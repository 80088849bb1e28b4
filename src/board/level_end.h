#pragma once
#include <cstdint>
#include <optional>

namespace Sticker {

class LevelMode;

// The level arithmetic of a won level: recording the win, which level comes next and
// whether any is left. The result screen reads it to pick its way on.
class LevelEnd {
 public:
  // Records the win of a level (score 1, time 0) when it has a descriptor. True when the
  // hard-mode reward is due: the level had no hard-mode score before this win.
  static bool RecordWin(const LevelMode& mode, int64_t level, bool hasDescriptor);

  // The mode's number of levels; 0 before its chapters are attached.
  static int64_t LevelCount(const LevelMode& mode);
  // The first level after `current` that is not completed, else the first before it; -1
  // when every level is completed.
  static int GetNextLevelNumber(const LevelMode& mode, int64_t current);
  // The mode's selected level is at or past its level count.
  static bool IsLastLevel(const LevelMode& mode);
  // The mode's highest level won is at or past its level count.
  static bool IsAllLevelComplete(const LevelMode& mode);
  // The level the next button opens after `current`, the selected level; nothing when the
  // mode has no level to go on to. `nextLevelNumber` is the one worked out when the level started (hard mode).
  static std::optional<int64_t> ChooseNextLevel(const LevelMode& mode, int64_t current, int nextLevelNumber);
  // The level's stage file is on the device, so it can be opened without a download.
  static bool IsLevelContentAvailable(const LevelMode& mode, int64_t level);
};

}  // namespace Sticker
