#pragma once
#include <memory>

namespace Engine {
class Texture;
}

namespace App {

// The window's icon, drawn in the game's own style: a gold star sticker with its white
// border and dark outline, one corner peeling, on a soft paper card.
class WindowIcon {
 public:
  static std::shared_ptr<Engine::Texture> Draw(int size);
};

}  // namespace App
