/*
 * Reads shipped files as whole text: a relative name is normalized first, then joined to the
 * folder under Resources::root(), which is looked up on each call, so a new root applies at once.
 */
#include "engine/assets/streaming_assets.h"

#include "engine/assets/content_path.h"
#include "engine/assets/read_whole_file.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace Engine {

std::filesystem::path StreamingAssets::Path() { return Resources::root() / "StreamingAssets"; }

std::optional<std::string> StreamingAssets::ReadText(std::string_view relative) {
  auto name = ContentPath::Normalize(relative, "StreamingAssets");
  if (!name) return std::nullopt;
  auto text = ReadWholeFile(Path() / *name);
  if (!text) Log::Warning("StreamingAssets: no file '" + *name + "'");
  return text;
}

}  // namespace Engine
