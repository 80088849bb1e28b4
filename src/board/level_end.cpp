/*
 * Turns a win into stored progress and works out which level follows. It keeps no state of its
 * own: scores, selection and completion are read per mode from the progression model, so answers
 * change once RecordWin has run.
 */
#include "board/level_end.h"

#include <filesystem>
#include <string>

#include "board/level_loader.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/log.h"
#include "progression/model/chapter.h"
#include "progression/model/hard_mode_controller.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"

namespace Sticker {

bool LevelEnd::RecordWin(const LevelMode& mode, int64_t level, bool hasDescriptor) {
  // Read before the win is written, or a first hard win would look like a repeat.
  const bool rewardDue = Orvo::Level::GetScore(LevelMode::Hard.id, level) == 0;
  Engine::Log::Info("Level won: " + mode.id + " " + std::to_string(level));
  if (hasDescriptor) Orvo::Level::Complete(mode.id, level, 1, 0);
  // Depends on the mode alone, so the span index moves even for a level without a descriptor.
  if (mode == LevelMode::Normal) HardModeController::SetCurrentSpanIndex(level);
  return rewardDue;
}

int64_t LevelEnd::LevelCount(const LevelMode& mode) {
  if (mode == LevelMode::Normal) return LevelLoader::MainChapterLevelCount();
  const Orvo::Chapter* chapter = mode.Chapter();
  return chapter ? chapter->LevelCount() : 0;
}

int LevelEnd::GetNextLevelNumber(const LevelMode& mode, int64_t current) {
  const int64_t next = Orvo::Level::NextUnfinishedLevel(
      LevelCount(mode), current, [&mode](int64_t level) { return UserData::IsLevelCompleted(mode, level); });
  return static_cast<int>(next);
}

// A mode whose count is 0 reports its last level for any selection from 0 up, and ChooseNextLevel
// then offers nothing.
bool LevelEnd::IsLastLevel(const LevelMode& mode) { return Orvo::Level::GetSelected(mode.id) >= LevelCount(mode); }

bool LevelEnd::IsAllLevelComplete(const LevelMode& mode) {
  return Orvo::Level::GetCompletedLevels(mode.id) >= LevelCount(mode);
}

std::optional<int64_t> LevelEnd::ChooseNextLevel(const LevelMode& mode, int64_t current, int nextLevelNumber) {
  if (IsLastLevel(mode)) return std::nullopt;
  if (mode == LevelMode::Normal)
    // No level is unlocked early by an ad yet, so the one after the highest won follows.
    return Orvo::Level::MainLevelAfterWin(current, LevelCount(mode), [](int64_t) { return false; });
  // Hard mode trusts the number it is given, and the -1 that means every level is completed ends
  // here as no next level.
  if (mode == LevelMode::Hard) {
    if (nextLevelNumber <= 0) return std::nullopt;
    return nextLevelNumber;
  }
  return current + 1;
}

bool LevelEnd::IsLevelContentAvailable(const LevelMode& mode, int64_t level) {
  std::error_code ec;
  // With the error code, a failed file lookup reads as unavailable instead of throwing.
  return std::filesystem::is_regular_file(
      Engine::StreamingAssets::Path() / mode.StageFilePath(LevelLoader::StageFileLevel(mode, level)), ec);
}

}  // namespace Sticker
