#include "board/model/level_info.h"

#include "engine/json/json.h"

namespace Sticker {

using Engine::Json;

std::string LevelInfo::ToJsonText() const {
  Json placed = Json::Array();
  for (int32_t i : placedStickers) placed.Push(i);
  Json cam = Json::Object({{"x", camPosition.x}, {"y", camPosition.y}, {"z", camPosition.z}});
  return Json::Object({{"placedStickers", placed}, {"camPosition", cam}, {"orthoSize", orthoSize}}).Dump();
}

std::optional<LevelInfo> LevelInfo::FromJsonText(const std::string& text, std::string* error) {
  LevelInfo info;
  if (text.empty()) return info;
  std::string why;
  auto json = Json::Parse(text, &why);
  if (!json || !json->IsObject()) {
    if (error) *error = json ? "a saved level is a JSON object" : why;
    return std::nullopt;
  }
  const Json& placed = json->Get("placedStickers");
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
  const Json& cam = json->Get("camPosition");
  info.camPosition = {cam.GetFloat("x"), cam.GetFloat("y"), cam.GetFloat("z")};
  info.orthoSize = json->GetFloat("orthoSize");
  return info;
}

}  // namespace Sticker
