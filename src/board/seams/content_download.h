#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Sticker {

class LevelMode;

// Level content fetched after install. Nothing is downloaded yet, so a template that the
// app does not ship is simply missing.
class ContentDownload {
 public:
  // Null, with the reason, when the downloaded content has no such template.
  static Engine::GameObject* InstantiateTemplate(const std::string& templateName, Engine::Transform* parent,
                                                 std::string* error);
  // Forgets what was cached for a level so that it is fetched again.
  static void DeleteCachedLevel(const LevelMode& mode, int64_t level);
};

}  // namespace Sticker
