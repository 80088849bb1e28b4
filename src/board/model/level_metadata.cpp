/*
 * Builds a level's descriptor from JSON, either handed in or loaded from the resources by level
 * number. Load finds and parses the resource, then passes it to FromJson, which does all the
 * checking and names the document in its warnings. Only a root that is not an object or a sticker
 * count below 1 refuses the descriptor; other bad values leave defaults or are skipped.
 */
#include "board/model/level_metadata.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/json/json_reader.h"

namespace Sticker {

using Engine::Json;

std::optional<LevelMetadata> LevelMetadata::FromJson(const Json& json, std::string* error, std::string_view document) {
  if (!json.IsObject()) {
    if (error) *error = "a level descriptor is a JSON object";
    return std::nullopt;
  }
  const Engine::JsonReader r(json, document);
  r.KnownKeys({"levelNumber", "title", "thumbnailWhite", "thumbnailColored", "stickerCount", "keyUnlockPrice",
               "remoteTemplateName", "secretGifts", "cameraData", "collectibles"});
  LevelMetadata m;
  m.levelNumber = r["levelNumber"].AsInt();
  m.title = r["title"].AsString();
  m.thumbnailWhite = r["thumbnailWhite"].AsString();
  m.thumbnailColored = r["thumbnailColored"].AsString();
  m.stickerCount = r["stickerCount"].AsInt();
  // A book without stickers to place would count as complete before it is played; so would
  // one whose count is missing or did not read (that read has warned already).
  if (const Engine::JsonReader count = r["stickerCount"]; m.stickerCount < 1) {
    const std::string why = count.IsAbsent() ? std::string("a sticker count is required")
                                             : "expected a sticker count of at least 1, got " + count.json().Dump();
    // A count of 0 reads as a proper integer, so it is warned about here; a value of another type
    // was already reported by AsInt above and is not reported twice.
    if (count.IsAbsent() || count.json().IsInt()) count.Warn(why);
    if (error) *error = "stickerCount: " + why;
    return std::nullopt;
  }
  m.keyUnlockPrice = r["keyUnlockPrice"].AsInt();
  m.remoteTemplateName = r["remoteTemplateName"].AsString();
  for (const Engine::JsonReader& g : r["secretGifts"].Elements()) {
    // A bad entry is dropped and the rest kept, so [3, "x", 7] gives 3 and 7.
    if (g.json().IsInt())
      m.secretGifts.push_back(g.AsInt());
    else
      g.WrongType("a sticker number");
  }
  const Engine::JsonReader cam = r["cameraData"];
  cam.KnownKeys({"startingCamera", "startingOrthoSize", "isCustomZoom", "zoomOutMax"});
  const Engine::JsonReader pos = cam["startingCamera"];
  // Two numbers such as [3, 4] become (3, 4, 0); everything else is read as three. An empty result
  // leaves the camera at zero.
  if (pos.json().IsArray() && pos.json().Size() == 2) {
    const std::vector<float> xy = pos.AsFloats(2);
    if (!xy.empty()) m.cameraData.startingCamera = {xy[0], xy[1], 0};
  } else if (const std::vector<float> xyz = pos.AsFloats(3); !xyz.empty()) {
    m.cameraData.startingCamera = {xyz[0], xyz[1], xyz[2]};
  }
  m.cameraData.startingOrthoSize = cam["startingOrthoSize"].AsFloat();
  m.cameraData.isCustomZoom = cam["isCustomZoom"].AsBool();
  m.cameraData.zoomOutMax = cam["zoomOutMax"].AsFloat();
  for (const Engine::JsonReader& c : r["collectibles"].Elements()) {
    if (c.json().IsString())
      m.collectibles.push_back(c.AsString());
    else
      c.WrongType("a string");
  }
  return m;
}

std::optional<LevelMetadata> LevelMetadata::Load(const std::string& metadataPath, int64_t level) {
  // The number is appended directly, so "levels/" and 12 give "levels/12"; any separator must come
  // with metadataPath.
  std::string path = metadataPath + std::to_string(level);
  if (!Engine::Resources::Exists(path)) return std::nullopt;
  auto json = Engine::Resources::LoadJson(path);
  if (!json) return std::nullopt;
  std::string why;
  auto m = FromJson(*json, &why, path + ".json");
  if (!m) Engine::Log::Error("Level descriptor " + path + ": " + why);
  return m;
}

}  // namespace Sticker
