#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Sticker {

class LevelMode;

// Tells which level a stage is when the game runs straight from an edited stage, without
// the menu's selection.
class LevelEditorUtils {
 public:
  // From the main book's template name; an empty name is the main mode.
  static const LevelMode& GetCurrentLevelMode(std::string_view levelTemplateName);
  // The descriptor folder of a mode under the content root ("Metadata/Premiums/").
  static std::string MetadataFolder(const LevelMode& mode);
  static int32_t GetCurrentLevel(const LevelMode& levelMode, std::string_view levelTemplateName);
  // The levelNumber of the first descriptor in the folder (in file-name order) whose content
  // name is the template name: its remoteTemplateName, else its title with "_" for each
  // space. 1 when none matches.
  static int32_t GetLevelNumberFromMetadataFolder(std::string_view folder, std::string_view levelTemplateName);
};

}  // namespace Sticker
