/*
 * Fills one chapter per play mode from the stage files on disk and hands its address to the mode.
 * AttachAll can run again: it rebuilds the same static chapters in place, so the addresses stay
 * the same.
 */
#include "progression/model/chapters_setup.h"

#include <array>
#include <filesystem>

#include "engine/assets/streaming_assets.h"
#include "progression/model/chapter.h"
#include "progression/model/level_mode.h"

namespace Sticker {

namespace {

constexpr size_t kModeCount = 6;

std::array<LevelMode*, kModeCount> Modes() {
  return {&LevelMode::Normal, &LevelMode::Premium, &LevelMode::Collection,
          &LevelMode::Daily,  &LevelMode::Hard,    &LevelMode::Vip};
}

// Kept for the whole run: the modes point at them.
std::array<Orvo::Chapter, kModeCount>& Chapters() {
  static std::array<Orvo::Chapter, kModeCount> chapters;
  return chapters;
}

}  // namespace

int ChaptersSetup::CountStageFiles(const Orvo::Chapter& chapter) {
  const std::filesystem::path root = Engine::StreamingAssets::Path();
  int count = 0;
  std::error_code ec;
  while (std::filesystem::is_regular_file(root / chapter.LevelPath(count + 1), ec)) ++count;
  return count;
}

void ChaptersSetup::AttachAll() {
  const auto modes = Modes();
  for (size_t i = 0; i < kModeCount; ++i) {
    Orvo::Chapter& chapter = Chapters()[i];
    // Starts from defaults so nothing from an earlier attach remains.
    chapter = Orvo::Chapter{};
    chapter.levelType = modes[i]->levelType;
    chapter.repeatable = modes[i] == &LevelMode::Daily;
    // Counting builds paths from levelType, so that has to be set first.
    chapter.levelCount = CountStageFiles(chapter);
    modes[i]->AssignChapter(&chapter);
  }
}

void ChaptersSetup::DetachAll() {
  for (LevelMode* mode : Modes()) mode->AssignChapter(nullptr);
}

}  // namespace Sticker
