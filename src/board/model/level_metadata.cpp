#include "board/model/level_metadata.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace Sticker {

using Engine::Json;

std::optional<LevelMetadata> LevelMetadata::FromJson(const Json& json, std::string* error) {
  if (!json.IsObject()) {
    if (error) *error = "a level descriptor is a JSON object";
    return std::nullopt;
  }
  LevelMetadata m;
  m.levelNumber = json.GetInt("levelNumber");
  m.title = json.GetString("title");
  m.thumbnailWhite = json.GetString("thumbnailWhite");
  m.thumbnailColored = json.GetString("thumbnailColored");
  m.stickerCount = json.GetInt("stickerCount");
  m.keyUnlockPrice = json.GetInt("keyUnlockPrice");
  m.remoteTemplateName = json.GetString("remoteTemplateName");
  for (const Json& g : json.Get("secretGifts").Elements())
    if (g.IsInt()) m.secretGifts.push_back(g.AsInt());
  const Json& cam = json.Get("cameraData");
  const Json& pos = cam.Get("startingCamera");
  if (pos.IsArray() && pos.Size() >= 2)
    m.cameraData.startingCamera = {pos[0].AsFloat(), pos[1].AsFloat(), pos.Size() > 2 ? pos[2].AsFloat() : 0};
  m.cameraData.startingOrthoSize = cam.GetFloat("startingOrthoSize");
  m.cameraData.isCustomZoom = cam.GetBool("isCustomZoom");
  m.cameraData.zoomOutMax = cam.GetFloat("zoomOutMax");
  for (const Json& c : json.Get("collectibles").Elements())
    if (c.IsString()) m.collectibles.push_back(c.AsString());
  return m;
}

std::optional<LevelMetadata> LevelMetadata::Load(const std::string& metadataPath, int64_t level) {
  std::string path = metadataPath + std::to_string(level);
  if (!Engine::Resources::Exists(path)) return std::nullopt;
  auto json = Engine::Resources::LoadJson(path);
  if (!json) return std::nullopt;
  std::string why;
  auto m = FromJson(*json, &why);
  if (!m) Engine::Log::Error("Level descriptor " + path + ": " + why);
  return m;
}

}  // namespace Sticker
