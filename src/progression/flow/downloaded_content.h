#pragma once
#include "board/ports/content_source.h"

namespace Sticker {

// Level content fetched after install. Nothing is downloaded yet, so a template that the
// app does not ship is simply missing.
class DownloadedContent final : public ContentSource {
 public:
  Engine::GameObject* InstantiateTemplate(const std::string& templateName, Engine::Transform* parent,
                                          std::string* error) override;
  void DeleteCachedLevel(const LevelMode& mode, int64_t level) override;
};

}  // namespace Sticker
