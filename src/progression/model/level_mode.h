#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/model/level_metadata.h"

namespace Orvo {
class Chapter;
}

namespace Sticker {

// One of the six play modes. There is exactly one object per mode and modes are compared
// by identity, so they cannot be copied. Everything but the chapter is fixed; the chapter
// is attached at start-up, once the content is known.
class LevelMode {
 public:
  static LevelMode Normal;
  static LevelMode Premium;
  static LevelMode Collection;
  static LevelMode Daily;
  static LevelMode Hard;
  static LevelMode Vip;
  // In that order.
  static const std::array<const LevelMode*, 6>& All();
  // Null when no mode has this id.
  static const LevelMode* FindById(std::string_view id);
  static const LevelMode* FromId(std::string_view id) { return FindById(id); }

  LevelMode(const LevelMode&) = delete;
  LevelMode& operator=(const LevelMode&) = delete;
  bool operator==(const LevelMode& other) const { return this == &other; }

  const std::string id;
  const std::string metadataPath;  // descriptor of level n: metadataPath + n
  const std::string MissionName;
  const int32_t MinLevelToDownload;
  const int32_t DownloadDistance;
  // Where the stage files of the mode lie under the streaming assets.
  const std::string levelType;
  const std::string levelPrefix = "level_";
  const std::string levelPostfix = ".txt";

  // "Levels/<levelType>/level_<n>.txt", relative to the streaming assets.
  std::string StageFilePath(int64_t level) const;
  std::optional<LevelMetadata> LoadMetadata(int64_t level) const;
  const std::string& ToString() const { return id; }
  operator const std::string&() const { return id; }

  // Null until the chapters are attached at start-up.
  const Orvo::Chapter* Chapter() const { return chapter_; }
  void AssignChapter(const Orvo::Chapter* chapter) { chapter_ = chapter; }

 private:
  LevelMode(std::string id, std::string metadataPath, std::string missionName, int32_t minLevelToDownload,
            int32_t downloadDistance);

  const Orvo::Chapter* chapter_ = nullptr;
};

}  // namespace Sticker
