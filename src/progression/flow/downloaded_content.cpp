/*
 * Answers requests for content outside the app: a template request fails with a reason, and
 * deleting a cached level only writes a log line.
 */
#include "progression/flow/downloaded_content.h"

#include "engine/core/log.h"
#include "progression/model/level_mode.h"

namespace Sticker {

Engine::GameObject* DownloadedContent::InstantiateTemplate(const std::string& templateName, Engine::Transform*,
                                                           std::string* error) {
  // The reason is optional: a caller that passes null still learns of the failure from the null
  // result.
  if (error) *error = "no template Items/" + templateName + " in the app or in downloaded content";
  return nullptr;
}

void DownloadedContent::DeleteCachedLevel(const LevelMode& mode, int64_t level) {
  Engine::Log::Info("Cached content of " + mode.id + " level " + std::to_string(level) + " marked for download");
}

}  // namespace Sticker
