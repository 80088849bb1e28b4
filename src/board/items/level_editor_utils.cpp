/*
 * Works out a level's mode and number from its template name. The mode is that of the first table
 * row whose prefix occurs in the name; it selects a folder, whose JSON descriptors are read until
 * one has a matching content name. kModes serves both lookups, prefix to mode and mode to folder.
 * Nothing is cached, so each number lookup lists and reads the folder again.
 */
#include "board/items/level_editor_utils.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "board/model/level_metadata.h"
#include "engine/assets/resources.h"
#include "engine/json/json.h"
#include "progression/model/level_mode.h"

namespace Sticker {

namespace {

struct ModeName {
  const LevelMode* mode;
  const char* prefix;
  const char* folder;
};

// In the order the prefixes are tried.
const std::array<ModeName, 5> kModes = {{
    {&LevelMode::Premium, "Premium_", "Metadata/Premiums/"},
    {&LevelMode::Collection, "Collection_", "Metadata/Collections/"},
    {&LevelMode::Daily, "Daily_", "Metadata/Dailies/"},
    {&LevelMode::Hard, "Hard_", "Metadata/Hards/"},
    {&LevelMode::Vip, "Vip_", "Metadata/Vips/"},
}};
constexpr const char* kMainFolder = "Metadata";

std::string ContentName(const LevelMetadata& m) {
  // A remote name is used exactly as written, spaces included; only a title is converted, so "Blue
  // Cat" becomes "Blue_Cat".
  if (!m.remoteTemplateName.empty()) return m.remoteTemplateName;
  std::string name = m.title;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

}  // namespace

const LevelMode& LevelEditorUtils::GetCurrentLevelMode(std::string_view levelTemplateName) {
  // The prefix may stand anywhere in the name, and the table's order settles ties: "Daily_Hard_2"
  // is Daily.
  for (const ModeName& m : kModes)
    if (levelTemplateName.find(m.prefix) != std::string_view::npos) return *m.mode;
  return LevelMode::Normal;
}

std::string LevelEditorUtils::MetadataFolder(const LevelMode& mode) {
  for (const ModeName& m : kModes)
    if (*m.mode == mode) return m.folder;
  return kMainFolder;
}

int32_t LevelEditorUtils::GetCurrentLevel(const LevelMode& levelMode, std::string_view levelTemplateName) {
  return GetLevelNumberFromMetadataFolder(MetadataFolder(levelMode), levelTemplateName);
}

int32_t LevelEditorUtils::GetLevelNumberFromMetadataFolder(std::string_view folder, std::string_view levelTemplateName) {
  const std::filesystem::path dir = Engine::Resources::root() / std::filesystem::path(folder);
  // With an error code, a folder that cannot be opened gives an empty listing instead of an
  // exception, and the result is 1.
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting makes the same descriptor win each time when two share
  // a content name.
  std::sort(names.begin(), names.end());
  std::string base(folder);
  // The table's folders end in a slash but kMainFolder does not.
  if (!base.empty() && base.back() != '/') base += '/';
  for (const std::string& name : names) {
    auto json = Engine::Resources::LoadJson(base + name);
    if (!json) continue;
    auto metadata = LevelMetadata::FromJson(*json, nullptr, base + name + ".json");
    if (metadata && ContentName(*metadata) == levelTemplateName) return metadata->levelNumber;
  }
  return 1;
}

}  // namespace Sticker
