#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Files shipped as they are (not loaded as resources), under "<content root>/StreamingAssets".
// Relative names are confined to that folder the same way resource names are.
class StreamingAssets {
 public:
  static std::filesystem::path Path();
  // The whole file, extension included in the name; nullopt (and a log line) when missing
  // or refused.
  static std::optional<std::string> ReadText(std::string_view relative);
};

}  // namespace Engine
