#pragma once
#include <cstdint>

#include "board/spawn_mode.h"
#include "progression/level_mode.h"

namespace Sticker {

// The level the next game screen opens, and the developer switch for how its tray is fed.
// Lives in memory only: after a restart it is main level 1 again.
class LevelSelection {
 public:
  static void Select(const LevelMode& mode, int64_t level);
  static const LevelMode& SelectedMode();
  static int64_t SelectedLevel();

  static SpawnMode CurrentSpawnMode();
  static void SetSpawnMode(SpawnMode mode);

  // Back to main level 1 and the Immediate tray.
  static void Reset();
};

}  // namespace Sticker
