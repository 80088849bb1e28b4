#pragma once
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Sticker {

// The pictures a reward names for its icons: the built-in "hint", "compass" and "key", else
// a content texture of that path; a star when neither is there.
struct RewardIcons {
  static std::shared_ptr<Engine::Sprite> ForName(const std::string& name, int pixels);
};

}  // namespace Sticker
