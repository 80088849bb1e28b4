#pragma once
#include <functional>

namespace Engine {
class GameObject;
class Json;
class Transform;
}  // namespace Engine

namespace Sticker::Items {

// Makers of the three pieces every nested book gets around its picture. The level owns the
// templates; each maker builds one copy under `parent` (null when it cannot).
struct NestedBookParts {
  using Maker = std::function<Engine::GameObject*(Engine::Transform* parent)>;
  Maker overlay;      // dims the main picture behind the open book
  Maker frame;        // frames the book; its sprite mask takes the book's picture
  Maker closeButton;  // carries (or is given) a NestedBookCloseButton

  // Makers that instantiate item templates; a failing template is logged and gives null.
  static NestedBookParts FromTemplates(const Engine::Json& overlay, const Engine::Json& frame,
                                       const Engine::Json& closeButton);
};

}  // namespace Sticker::Items
