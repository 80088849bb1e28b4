/*
 * Builds the six fixed mode objects from their ids, descriptor paths and download numbers, finds a
 * mode by its id, and turns a mode and a level number into a stage file path or loaded metadata.
 * All() is the list that FindById searches.
 */
#include "progression/model/level_mode.h"

namespace Sticker {

// The last initializer copies the member id because id_ has been moved from by then; id must stay
// declared before levelType.
LevelMode::LevelMode(std::string id_, std::string metadataPath_, std::string missionName, int32_t minLevelToDownload,
                     int32_t downloadDistance)
    : id(std::move(id_)),
      metadataPath(std::move(metadataPath_)),
      MissionName(std::move(missionName)),
      MinLevelToDownload(minLevelToDownload),
      DownloadDistance(downloadDistance),
      levelType(id) {}

LevelMode LevelMode::Normal("main", "Metadata/level_", "Level", 6, 2);
LevelMode LevelMode::Premium("premium", "Metadata/Premiums/level_", "Premium", 1, 4);
LevelMode LevelMode::Collection("collection", "Metadata/Collections/level_", "Collection", 1, 15);
LevelMode LevelMode::Daily("daily", "Metadata/Dailies/level_", "Daily", 0, 0);
LevelMode LevelMode::Hard("hard", "Metadata/Hards/level_", "Hard", 0, 2);
LevelMode LevelMode::Vip("vip", "Metadata/Vips/level_", "Vip", 0, 5);

const std::array<const LevelMode*, 6>& LevelMode::All() {
  static const std::array<const LevelMode*, 6> all = {&Normal, &Premium, &Collection, &Daily, &Hard, &Vip};
  return all;
}

const LevelMode* LevelMode::FindById(std::string_view id) {
  for (const LevelMode* m : All())
    if (m->id == id) return m;
  return nullptr;
}

// Hard level 12 gives "Levels/hard/level_12.txt".
std::string LevelMode::StageFilePath(int64_t level) const {
  return "Levels/" + levelType + "/" + levelPrefix + std::to_string(level) + levelPostfix;
}

std::optional<LevelMetadata> LevelMode::LoadMetadata(int64_t level) const {
  return LevelMetadata::Load(metadataPath, level);
}

}  // namespace Sticker
