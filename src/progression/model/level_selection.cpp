/*
 * Passes the chosen mode and level to Orvo::Level and reads them back as a LevelMode and a number.
 * The level is also kept here, for when the secure store is not open.
 */
#include "progression/model/level_selection.h"

#include "progression/model/level.h"
#include "services/prefs/secure_prefs.h"

namespace Sticker {

namespace {
int64_t unstoredLevel = 1;
SpawnMode spawnMode = SpawnMode::Immediate;
}  // namespace

void LevelSelection::Select(const LevelMode& mode, int64_t level) {
  // Levels start at 1, so 0 or a negative number selects level 1.
  unstoredLevel = level < 1 ? 1 : level;
  Orvo::Level::Select(mode.id, unstoredLevel);
}

const LevelMode& LevelSelection::SelectedMode() {
  const LevelMode* mode = LevelMode::FindById(Orvo::Level::SelectedType());
  // An id that matches no mode falls back to the main mode, so callers always get a valid
  // reference.
  return mode ? *mode : LevelMode::Normal;
}

int64_t LevelSelection::SelectedLevel() {
  if (!Tamber::SecurePrefs::IsInitialized()) return unstoredLevel;
  return Orvo::Level::GetSelected(SelectedMode().id);
}

SpawnMode LevelSelection::CurrentSpawnMode() { return spawnMode; }

void LevelSelection::SetSpawnMode(SpawnMode mode) { spawnMode = mode; }

void LevelSelection::Reset() {
  spawnMode = SpawnMode::Immediate;
  if (Tamber::SecurePrefs::IsInitialized()) {
    Select(LevelMode::Normal, 1);
    return;
  }
  // A closed store would only refuse the write (and complain), so memory alone goes back.
  unstoredLevel = 1;
  Orvo::Level::ResetSelectedType();
}

}  // namespace Sticker
