/*
 * Turns a JSON settings file into the settings the runner works from. Load checks and parses the
 * file, then hands the object and the file name to FromJson, which keeps the whole object and
 * copies out the members the app uses here. SpawnModeError works on the kept object, not on the
 * copied member, so it still sees a value whose type was wrong.
 */
#include "app/app_settings.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/assets/read_whole_file.h"
#include "engine/json/json_reader.h"
#include "services/services_settings.h"

namespace App {

std::optional<AppSettings> AppSettings::Load(const std::string& file, std::string* error) {
  std::error_code ec;
  // A folder gets its own message before any read is tried. With the error_code overload a missing
  // path yields false instead of throwing, and falls through to the read failure below.
  if (std::filesystem::is_directory(file, ec)) {
    if (error) *error = "settings file '" + file + "' is a folder";
    return std::nullopt;
  }
  auto text = Engine::ReadWholeFile(file);
  if (!text) {
    if (error) *error = "cannot read settings file '" + file + "'";
    return std::nullopt;
  }
  std::string why;
  auto parsed = Engine::Json::Parse(*text, &why);
  if (!parsed || !parsed->IsObject()) {
    if (error) *error = "settings file '" + file + "' is not a JSON object: " + why;
    return std::nullopt;
  }
  return FromJson(std::move(*parsed), file);
}

AppSettings AppSettings::FromJson(Engine::Json json, std::string document) {
  AppSettings s;
  s.document = std::move(document);
  s.json = std::move(json);
  // Built after both moves, because the parameters are moved-from by now.
  const Engine::JsonReader r(s.json, s.document);
  std::vector<std::string_view> known = {"font",    "font_bold", "spawn_mode", "ads", "gallery", "remote_config_url",
                                         "remote_config_timeout_s"};
  // Without the services' keys, their members in the same file would be reported as unknown.
  known.insert(known.end(), Tamber::ServicesSettings::Keys().begin(), Tamber::ServicesSettings::Keys().end());
  r.KnownKeys(known);
  s.font = r["font"].AsString();
  s.fontBold = r["font_bold"].AsString();
  s.spawnMode = r["spawn_mode"].AsString(s.spawnMode);
  return s;
}

std::string AppSettings::SpawnModeError() const {
  const Engine::Json& value = json.Get("spawn_mode");
  if (value.IsNull()) return {};
  if (value.IsString() && (value.AsString() == "immediate" || value.AsString() == "normal")) return {};
  return "\"spawn_mode\" is \"immediate\" or \"normal\", got " + value.Dump();
}

}  // namespace App
