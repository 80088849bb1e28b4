#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Sticker {

class LevelMode;

// Level content fetched after install.
class ContentSource {
 public:
  // Null, with the reason, when the downloaded content has no such template.
  virtual Engine::GameObject* InstantiateTemplate(const std::string& templateName, Engine::Transform* parent,
                                                  std::string* error) = 0;
  // Forgets what was cached for a level so that it is fetched again.
  virtual void DeleteCachedLevel(const LevelMode& mode, int64_t level) = 0;

 protected:
  ~ContentSource() = default;
};

}  // namespace Sticker
