#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvo {

// A run of levels of one play mode whose stage files lie in one folder of the streaming
// assets. Chapters may be chained; a repeatable chain starts again after its last level.
class Chapter {
 public:
  std::string levelType;  // folder under "Levels"
  std::string levelPrefix = "level_";
  std::string levelPostfix = ".txt";
  int32_t levelCount = 0;
  bool repeatable = false;
  const Chapter* next = nullptr;

  // This chapter's levels only; a mode's number of levels is that of its first chapter.
  int32_t LevelCount() const { return levelCount; }
  // This chapter and every one reached through `next`. A chain that comes back to a chapter
  // already counted is a content mistake; it is counted once instead of looping forever.
  int64_t LevelCountFromAllChapters() const;

  // ((level - 1) mod count) + 1, the remainder keeping the sign of the dividend; level as it
  // is when count is 0 or less.
  static int64_t Wrap(int64_t level, int64_t count);
  // The level whose stage file plays for `level`: wrapped over the whole chain when repeatable.
  int64_t ContentLevel(int64_t level) const;
  // "Levels/<levelType>/<levelPrefix><n><variant><levelPostfix>", relative to the streaming
  // assets, with n already wrapped.
  std::string LevelPath(int64_t level, std::string_view variant = {}) const;
  // The stage bytes of a level: the variant's file when it exists, else the plain one;
  // nothing (logged) when neither can be read.
  std::optional<std::string> GetLevel(int64_t level, std::string_view variant = {}) const;
};

}  // namespace Orvo
