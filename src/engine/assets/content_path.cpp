/*
 * Checks a content name and rebuilds it segment by segment, logging each refusal under the
 * caller's name. Characters that are refused anywhere are tested first, so the loop only has to
 * deal with "/" and dots.
 */
#include "engine/assets/content_path.h"

#include "engine/core/log.h"

namespace Engine {

namespace {

std::optional<std::string> Refuse(std::string_view path, std::string_view user, std::string_view why) {
  Log::Error(std::string(user) + ": refused content path '" + std::string(path) + "': " + std::string(why));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ContentPath::Normalize(std::string_view path, std::string_view user) {
  if (path.find('\\') != std::string_view::npos) return Refuse(path, user, "backslashes are not allowed");
  if (path.find(':') != std::string_view::npos) return Refuse(path, user, "drive letters and schemes are not allowed");
  if (path.find('\0') != std::string_view::npos) return Refuse(path, user, "contains a NUL character");
  if (!path.empty() && path.front() == '/') return Refuse(path, user, "absolute paths are not allowed");
  std::string out;
  size_t at = 0;
  // The bound includes path.size() so that an empty path or a trailing "/" yields one last empty
  // segment, which is dropped.
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(at, end - at);
    // Only a whole segment counts, so a name such as "a..b" passes.
    if (part == "..") return Refuse(path, user, "'..' is not allowed");
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    at = end + 1;
  }
  // Catches names made only of dropped segments, such as "." or "./".
  if (out.empty()) return Refuse(path, user, "names nothing");
  return out;
}

}  // namespace Engine
