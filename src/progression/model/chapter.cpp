/*
 * Maps a level number to a stage file and reads it. GetLevel wraps the number through
 * ContentLevel, which needs the length of the whole chain, then builds the path with LevelPath.
 */
#include "progression/model/chapter.h"

#include <filesystem>
#include <vector>

#include "engine/assets/streaming_assets.h"

namespace Orvo {

int64_t Chapter::LevelCountFromAllChapters() const {
  std::vector<const Chapter*> counted;
  int64_t total = 0;
  for (const Chapter* c = this; c; c = c->next) {
    // Meeting a chapter again ends the walk with the total so far, so a loop A, B, A counts A and
    // B once.
    for (const Chapter* seen : counted)
      if (seen == c) return total;
    counted.push_back(c);
    total += c->levelCount;
  }
  return total;
}

int64_t Chapter::Wrap(int64_t level, int64_t count) {
  if (count <= 0) return level;
  return (level - 1) % count + 1;
}

int64_t Chapter::ContentLevel(int64_t level) const {
  // In a repeatable chain of 5 levels, level 6 plays level 1.
  return repeatable ? Wrap(level, LevelCountFromAllChapters()) : level;
}

std::string Chapter::LevelPath(int64_t level, std::string_view variant) const {
  std::string path = "Levels/" + levelType + "/" + levelPrefix + std::to_string(level);
  path += variant;
  path += levelPostfix;
  return path;
}

std::optional<std::string> Chapter::GetLevel(int64_t level, std::string_view variant) const {
  const int64_t n = ContentLevel(level);
  if (!variant.empty()) {
    const std::string variantPath = LevelPath(n, variant);
    std::error_code ec;
    // The error code overload reports failure as false instead of throwing, which leads to the
    // plain file.
    if (std::filesystem::is_regular_file(Engine::StreamingAssets::Path() / variantPath, ec))
      return Engine::StreamingAssets::ReadText(variantPath);
  }
  return Engine::StreamingAssets::ReadText(LevelPath(n));
}

}  // namespace Orvo
