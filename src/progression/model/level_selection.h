#pragma once
#include <cstdint>

#include "board/model/spawn_mode.h"
#include "progression/model/level_mode.h"

namespace Sticker {

// The level the next game screen opens, and the developer switch for how its tray is fed.
// The mode is held in memory (main again after a restart); the level is the mode's selected
// level in the secure store. A board opened without the store (tools, the level editor)
// keeps the last selected level in memory instead.
class LevelSelection {
 public:
  static void Select(const LevelMode& mode, int64_t level);
  static const LevelMode& SelectedMode();
  static int64_t SelectedLevel();

  static SpawnMode CurrentSpawnMode();
  static void SetSpawnMode(SpawnMode mode);

  // Back to main level 1 and the Immediate tray; an open store records main level 1 as selected.
  static void Reset();
};

}  // namespace Sticker
