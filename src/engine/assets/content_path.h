#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Content names come from downloaded data, so every one is checked before it touches the
// disk: relative, forward slashes only, and never climbing out of the content folder.
class ContentPath {
 public:
  // "a//b/./c" becomes "a/b/c". Refuses (nullopt and an error line naming `user`) empty
  // names, absolute paths, drive letters, backslashes and any ".." segment.
  static std::optional<std::string> Normalize(std::string_view path, std::string_view user);
};

}  // namespace Engine
