/*
 * Reads a level's play settings from JSON text, writes them back, and registers the component
 * under its type name.
 */
#include "board/level_options.h"

#include "engine/core/component_registry.h"
#include "engine/json/json.h"
#include "engine/json/json_reader.h"

namespace Sticker {

void LevelOptions::Register() { Engine::ComponentRegistry::Get().Register<LevelOptions>(TypeName); }

bool LevelOptions::Deserialize(const std::string& data, std::string* error) {
  std::string why;
  auto json = Engine::Json::Parse(data, &why);
  if (!json || !json->IsObject()) {
    if (error) *error = json ? "level options are a JSON object" : "level options are not JSON: " + why;
    return false;
  }
  const Engine::JsonReader r(*json);
  r.KnownKeys({"snapMode", "reverse"});
  // A missing mode counts as collision, so {"reverse": true} gives Collision with reverse on. The
  // name is checked before either field is written, so a refused text leaves both as they were.
  const std::string snap = r["snapMode"].AsString("collision");
  if (snap != "collision" && snap != "distance") {
    if (error) *error = "unknown snap mode '" + snap + "'";
    return false;
  }
  // Only the two names can get this far, so anything but distance is collision.
  snapMode = snap == "distance" ? SnapMode::Distance : SnapMode::Collision;
  reverse = r["reverse"].AsBool();
  return true;
}

std::string LevelOptions::Serialize() const {
  return Engine::Json::Object({{"snapMode", snapMode == SnapMode::Distance ? "distance" : "collision"},
                               {"reverse", reverse}})
      .Dump();
}

}  // namespace Sticker
