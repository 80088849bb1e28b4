/*
 * Holds the chosen mode, level and spawn mode in file-wide variables, so the choice outlasts a
 * change of scene.
 */
#include "progression/level_selection.h"

namespace Sticker {

namespace {
const LevelMode* selectedMode = &LevelMode::Normal;
int64_t selectedLevel = 1;
SpawnMode spawnMode = SpawnMode::Immediate;
}  // namespace

void LevelSelection::Select(const LevelMode& mode, int64_t level) {
  // Only the address is kept, so the mode object must outlive the selection.
  selectedMode = &mode;
  // Levels count from 1: 0 or -3 selects level 1.
  selectedLevel = level < 1 ? 1 : level;
}

const LevelMode& LevelSelection::SelectedMode() { return *selectedMode; }

int64_t LevelSelection::SelectedLevel() { return selectedLevel; }

SpawnMode LevelSelection::CurrentSpawnMode() { return spawnMode; }

void LevelSelection::SetSpawnMode(SpawnMode mode) { spawnMode = mode; }

void LevelSelection::Reset() {
  selectedMode = &LevelMode::Normal;
  selectedLevel = 1;
  spawnMode = SpawnMode::Immediate;
}

}  // namespace Sticker
