/*
 * Turns a level's saved state into JSON text and back, keeping the stickers in order. Reading
 * gives up on text that does not parse, a root that is not an object or a bad sticker list, while
 * the camera values go through the reader and cannot fail the load.
 */
#include "board/model/level_info.h"

#include "engine/json/json.h"
#include "engine/json/json_reader.h"

namespace Sticker {

using Engine::Json;

std::string LevelInfo::ToJsonText() const {
  Json placed = Json::Array();
  for (int32_t i : placedStickers) placed.Push(i);
  Json cam = Json::Object({{"x", camPosition.x}, {"y", camPosition.y}, {"z", camPosition.z}});
  return Json::Object({{"placedStickers", placed}, {"camPosition", cam}, {"orthoSize", orthoSize}}).Dump();
}

std::optional<LevelInfo> LevelInfo::FromJsonText(const std::string& text, std::string* error,
                                                 std::string_view document) {
  LevelInfo info;
  // Returned before parsing, since an empty text is not valid JSON and would be refused as damage.
  if (text.empty()) return info;
  std::string why;
  auto json = Json::Parse(text, &why);
  if (!json || !json->IsObject()) {
    if (error) *error = json ? "a saved level is a JSON object" : why;
    return std::nullopt;
  }
  const Engine::JsonReader r(*json, document);
  r.KnownKeys({"placedStickers", "camPosition", "orthoSize"});
  const Json& placed = json->Get("placedStickers");
  // Null passes and leaves no stickers placed; any other value that is not an array refuses the
  // whole save.
  if (!placed.IsNull() && !placed.IsArray()) {
    if (error) *error = "\"placedStickers\" is not a list";
    return std::nullopt;
  }
  for (const Json& p : placed.Elements()) {
    if (!p.IsInt()) {
      if (error) *error = "\"placedStickers\" holds a value that is not a sticker index";
      return std::nullopt;
    }
    info.placedStickers.push_back(p.AsInt());
  }
  const Engine::JsonReader cam = r["camPosition"];
  cam.KnownKeys({"x", "y", "z"});
  info.camPosition = {cam["x"].AsFloat(), cam["y"].AsFloat(), cam["z"].AsFloat()};
  info.orthoSize = r["orthoSize"].AsFloat();
  return info;
}

}  // namespace Sticker
