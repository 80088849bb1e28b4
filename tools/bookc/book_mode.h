#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Bookc {

// One play mode as the compiled content names it.
struct BookMode {
  std::string_view id;              // sidecar "mode", stage folder StreamingAssets/Levels/<id>
  std::string_view templatePrefix;  // the game tells a book's mode from this prefix
  std::string_view metadataFolder;  // where the mode's level descriptors live

  static std::optional<BookMode> Find(std::string_view id);
  static std::span<const BookMode> All();
};

}  // namespace Bookc
