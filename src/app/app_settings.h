#pragma once
#include <optional>
#include <string>

#include "engine/json/json.h"

namespace App {

// The runner's settings file (--settings): the app's own members, and the whole object for
// the services and the ad network, which read their own members from it.
struct AppSettings {
  std::string document = "settings";  // the file, as warnings name it
  Engine::Json json = Engine::Json::Object();
  std::string font;
  std::string fontBold;
  std::string spawnMode = "immediate";

  // Nothing, with the reason, when the file cannot be read or is not a JSON object. A
  // member no reader knows, or an app member of the wrong type, is a content warning and
  // keeps its default.
  static std::optional<AppSettings> Load(const std::string& file, std::string* error);
  static AppSettings FromJson(Engine::Json json, std::string document);
  // Why the file's "spawn_mode" cannot be used (a word other than "immediate" or "normal",
  // or not a word at all); empty when it can, or is not given.
  std::string SpawnModeError() const;
};

}  // namespace App
