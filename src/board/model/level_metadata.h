#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/json/json.h"

namespace Sticker {

// Where the camera starts on a level.
struct CameraData {
  Engine::Vector3 startingCamera{};
  float startingOrthoSize = 0;  // 0: the camera's default
  bool isCustomZoom = false;
  float zoomOutMax = 0;
};

// A level's descriptor, as the book compiler writes it. Pictures are resource paths.
struct LevelMetadata {
  int32_t levelNumber = 0;
  std::string title;
  std::string thumbnailWhite;
  std::string thumbnailColored;
  int32_t stickerCount = 0;
  int32_t keyUnlockPrice = 0;
  std::string remoteTemplateName;
  std::vector<int32_t> secretGifts;  // sticker numbers from 1
  CameraData cameraData;
  std::vector<std::string> collectibles;

  // Unknown keys and values of the wrong type are content warnings naming `document`; each
  // such value keeps its default. A sticker count that is present but not a whole number
  // from 1 is refused.
  static std::optional<LevelMetadata> FromJson(const Engine::Json& json, std::string* error,
                                               std::string_view document = "level descriptor");
  // Loads "<metadataPath><level>" from the built-in content; nothing when there is none.
  static std::optional<LevelMetadata> Load(const std::string& metadataPath, int64_t level);
};

}  // namespace Sticker
