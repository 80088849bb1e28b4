#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Sticker {

// The saved state of a level in play. Stored as a JSON text with exactly the keys
// "placedStickers", "camPosition" and "orthoSize".
struct LevelInfo {
  std::vector<int32_t> placedStickers;  // sticker indices in placement order
  Engine::Vector3 camPosition{};
  float orthoSize = 0;

  std::string ToJsonText() const;
  // An empty text reads as an empty state; damaged text reads as nothing. Unknown keys and a
  // camera value of the wrong type are content warnings naming `document`.
  static std::optional<LevelInfo> FromJsonText(const std::string& text, std::string* error = nullptr,
                                               std::string_view document = "saved level");
  bool operator==(const LevelInfo&) const = default;
};

}  // namespace Sticker
