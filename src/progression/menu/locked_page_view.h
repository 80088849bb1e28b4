#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Sticker::UI {

// What a page the player cannot open yet shows instead of its shelf: a card centred on the
// page with a padlock and the main book that opens it.
struct LockedPageView {
  Engine::GameObject* root = nullptr;
  Engine::Text* text = nullptr;

  // `text` names the opening book as "$"; it is filled in with `level`.
  static LockedPageView Build(const std::string& name, Engine::Transform* parent, const std::string& text,
                              int64_t level);
  // Every "$" of `text` replaced by `level`.
  static std::string WithLevel(const std::string& text, int64_t level);
};

}  // namespace Sticker::UI
